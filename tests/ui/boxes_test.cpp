#include <gtest/gtest.h>

#include "platform/clock.h"
#include "ui/ui.h"

namespace {

TEST(Boxes, NobodyChoosingTakesTheDefaultButton) {
    using ui::Answer, ui::Buttons, ui::DefaultButton;
    struct Case {
        Buttons buttons;
        DefaultButton first;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::OK, DefaultButton::First, Answer::OK},
        {Buttons::YesNo, DefaultButton::First, Answer::Yes},
        {Buttons::YesNo, DefaultButton::Second, Answer::No},
        {Buttons::YesNoCancel, DefaultButton::Third, Answer::Cancel},
        {Buttons::AbortRetryIgnore, DefaultButton::Second, Answer::Retry},
        // A default past the last button falls back to the first.
        {Buttons::OK, DefaultButton::Third, Answer::OK},
    };
    plat::VirtualClock clock;
    ui::Ui ui(clock);  // no frontend attached: every box takes its default
    for (const auto& c : cases)
        EXPECT_EQ(ui.msgBox("?", "t", c.buttons, ui::Icon::None, c.first), c.expected)
            << static_cast<int>(c.buttons) << "/" << static_cast<int>(c.first);
}

}  // namespace
