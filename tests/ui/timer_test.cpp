// Timers on the virtual clock: they fire when due, and only between events.
#include "form_fixture.h"

namespace {

TEST_F(ToyFormTest, TimerFiresOnlyWhenDue) {
    form.show();
    ui.advance(999);
    EXPECT_EQ(form.timerCount, 0);
    ui.advance(1);
    EXPECT_EQ(form.timerCount, 1);
    ui.advance(2500);
    EXPECT_EQ(form.timerCount, 3);
    EXPECT_EQ(clock.ticksMs(), 3500);
}

TEST_F(ToyFormTest, TimerCountsFromTheLoadOfItsForm) {
    clock.advanceMs(5000);
    form.show();
    ui.runPending();
    EXPECT_EQ(form.timerCount, 0);
    ui.advance(1000);
    EXPECT_EQ(form.timerCount, 1);
}

TEST_F(ToyFormTest, DisabledTimerStopsAndRestartsItsCountWhenEnabled) {
    form.show();
    auto& timer = form.timer("Timer1");
    timer.setEnabled(false);
    ui.advance(5000);
    EXPECT_EQ(form.timerCount, 0);
    ui.advance(500);
    timer.setEnabled(true);
    ui.advance(999);
    EXPECT_EQ(form.timerCount, 0);
    ui.advance(1);
    EXPECT_EQ(form.timerCount, 1);
}

TEST_F(ToyFormTest, TimerWaitsForTheHandlerThatSleepsAndForQueuedEvents) {
    form.show();
    press("F5");  // the handler sleeps 5 s without processing events
    const auto slept = std::find(form.log.begin(), form.log.end(), "sleep from 0");
    ASSERT_NE(slept, form.log.end());
    EXPECT_EQ(*std::next(slept), "sleep to 0");  // no timer during the busy wait
    // It fired once when the handler returned, not once per second slept.
    EXPECT_EQ(form.timerCount, 1);

    int seenByEvent = -1;
    ui.post([&] { clock.sleepMs(3000); });
    ui.post([&] { seenByEvent = form.timerCount; });
    ui.runPending();
    EXPECT_EQ(seenByEvent, 1);  // the queued event ran before the overdue timer
    EXPECT_EQ(form.timerCount, 2);
}

}  // namespace
