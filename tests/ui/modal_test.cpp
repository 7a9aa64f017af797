// Modal forms: a nested loop that runs until the form hides.
#include "support/test_frontend.h"
#include <deque>
#include <functional>

#include "form_fixture.h"

namespace {

using StepFrontend = support::TestFrontend;

class ModalTest : public ToyFormTest {
protected:
    void SetUp() override {
        ui.setFrontend(&input);
        form.show();
        form.log.clear();
    }
    void typeLater(std::string_view text) {
        input.steps.push_back([this, text] {
            for (char32_t c : ui::codePoints(text)) ui.postKey(ui::keyForChar(c));
        });
    }
    void keyLater(std::string_view name) {
        input.steps.push_back([this, name] { ui.postKey(*ui::keyByName(name)); });
    }
    StepFrontend input;
};

TEST_F(ModalTest, ModalChildTakesTheKeysAndTheOpenerResumesWhenItCloses) {
    keyLater("F2");
    typeLater("12");
    keyLater("ENTER");
    ui.run();
    EXPECT_EQ(form.caption1(), "12");
    EXPECT_EQ(form.text(0).text(), "");  // the keys went to the child
    EXPECT_FALSE(form.child->visible());
    // The release of the Enter that closed the child is dropped: it never acts on the opener.
    const toy::Log expected{"KeyDown Text1(0) 113 0", "Activate Child", "Activate Toy", "child closed",
                            "KeyUp Text1(0) 113 0"};
    EXPECT_EQ(form.log, expected);
    EXPECT_EQ(ui.activeForm(), &form);
}

TEST_F(ModalTest, InputEndingWhileAModalFormWaitsThrows) {
    keyLater("F2");
    typeLater("1");
    EXPECT_THROW(ui.run(), ui::InputExhausted);
    EXPECT_TRUE(form.child->visible());
    EXPECT_FALSE(form.child->isModal());
}

}  // namespace
