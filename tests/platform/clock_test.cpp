/*
 * Checks that VirtualClock moves only when sleepMs, sleepSeconds or advanceMs is called. ticksMs
 * counts the elapsed milliseconds from zero, and setNow moves the wall time through an offset
 * while leaving ticks alone. RealClock is compared against the C library's local time.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"

using namespace plat;

TEST(Clock, VirtualClockAdvancesOnlyWhenTold) {
    VirtualClock clock(DateTime{2026, 1, 2, 23, 59, 58});
    EXPECT_EQ(clock.now().toIsoText(), "2026-01-02T23:59:58");
    EXPECT_EQ(clock.ticksMs(), 0);

    clock.sleepMs(1500);
    EXPECT_EQ(clock.ticksMs(), 1500);
    clock.sleepSeconds(0.5);
    // The negative advance is ignored, so 1500 + 500 gives 2000 ms. Two seconds after the start
    // time roll over into the next day.
    clock.advanceMs(-100);  // time never goes back
    EXPECT_EQ(clock.ticksMs(), 2000);
    EXPECT_EQ(clock.now().toIsoText(), "2026-01-03T00:00:00");
}

TEST(Clock, SetNowKeepsAnOffset) {
    VirtualClock clock(DateTime{2026, 1, 2, 8, 0, 0});
    clock.advanceMs(60000);
    clock.setNow(DateTime{2025, 12, 31, 22, 0, 0});
    EXPECT_EQ(clock.now().toIsoText(), "2025-12-31T22:00:00");
    EXPECT_EQ(clock.ticksMs(), 60000);  // timers are not disturbed
    // The offset is the new wall time minus the time the clock would have shown, which is the
    // start plus the 60 s already advanced.
    EXPECT_EQ(clock.offsetMs(), DateTime({2025, 12, 31, 22}).toMillis() - DateTime({2026, 1, 2, 8, 1}).toMillis());

    clock.advanceMs(90000);
    EXPECT_EQ(clock.now().toIsoText(), "2025-12-31T22:01:30");
}

TEST(Clock, RealClockReadsLocalTime) {
    RealClock clock;
    std::time_t before = std::time(nullptr);
    DateTime now = clock.now();
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_TRUE(now.valid());
    // The clock's reading must fall within 5 s of localtime_r taken just before it.
    EXPECT_NEAR(static_cast<double>(now.toMillis()),
                static_cast<double>(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                             local.tm_min, local.tm_sec}.toMillis()),
                5000);
    int64_t t0 = clock.ticksMs();
    EXPECT_GE(clock.ticksMs(), t0);
}
