// Showing a form, the focus and the Tab order.
#include "form_fixture.h"

namespace {

// The first tab stop is Text1(0), and it gets the focus only after Load and Activate.
TEST_F(ToyFormTest, ShowingLoadsActivatesThenFocusesTheFirstTabStop) {
    form.show();
    EXPECT_EQ(form.log, (toy::Log{"Load Toy", "Activate Toy", "GotFocus Text1(0)"}));
    EXPECT_EQ(ui.activeForm(), &form);
}

TEST_F(ToyFormTest, TabMovesInTabIndexOrderOverControlsThatCanTakeTheFocus) {
    form.show();
    // Text3 is hidden; List1 and Grid1 are no tab stops.
    std::vector<std::string> order;
    // Five Tabs from Text1(0) walk the four stops and wrap around, so cmdOk is followed by
    // Text1(0).
    for (int i = 0; i < 5; ++i) {
        press("TAB");
        order.push_back(focusedId());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Text1(1)", "Text2", "cmdOk", "Text1(0)", "Text1(1)"}));

    // Shift+Tab from Text1(1) goes back to Text1(0), and a second one wraps backwards to cmdOk.
    press("SHIFT+TAB");
    EXPECT_EQ(focusedId(), "Text1(0)");
    press("SHIFT+TAB");
    EXPECT_EQ(focusedId(), "cmdOk");

    // A disabled control is skipped, so Tab from Text1(1) lands on cmdOk.
    form.textBox("Text2").setEnabled(false);
    form.text(1).setFocus();
    press("TAB");
    EXPECT_EQ(focusedId(), "cmdOk");
}

TEST_F(ToyFormTest, TabGivesNoKeyDownOnlyTheReleaseToTheNewControl) {
    form.show();
    form.log.clear();
    press("TAB");
    // Key code 9 with shift 0 is the Tab's release, which reaches the new control.
    EXPECT_EQ(form.log, (toy::Log{"GotFocus Text1(1)", "KeyUp Text1(1) 9 0"}));
}

TEST_F(ToyFormTest, HidingTheFocusedControlLeavesNoFocus) {
    form.show();
    form.text(0).setVisible(false);
    EXPECT_EQ(form.focused(), nullptr);
    // From no focus, Tab lands on Text1(1).
    press("TAB");
    EXPECT_EQ(focusedId(), "Text1(1)");
}

}  // namespace
