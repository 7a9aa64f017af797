/*
 * Checks DateTime, a plain calendar value. toMillis and fromMillis convert it to and from
 * milliseconds since the 1970 epoch, before which values are negative. The tests also cover the
 * weekday derived from that count, and plusDays and plusMillis rolling over month and year ends.
 * valid() applies leap-year and field ranges, while parseIso and parseBr are strict about layout
 * and reject impossible days.
 */
#include <gtest/gtest.h>

#include "platform/datetime.h"

using plat::DateTime;

TEST(DateTime, MillisRoundTripAndKnownDays) {
    // Each expected count times 86400000 must equal toMillis, so every case is a midnight. Weekday
    // 4 for day 0 means the epoch day is a Thursday. The year 2000 case depends on the 400-year
    // leap rule.
    struct Case { DateTime t; int64_t days; int weekday; };  // days since 1970-01-01; 0 = Sunday
    const std::vector<Case> cases = {
        {{1970, 1, 1}, 0, 4},         {{1969, 12, 31}, -1, 3},      {{2000, 2, 29}, 11016, 2},
        {{2024, 2, 29}, 19782, 4},    {{2026, 1, 2}, 20455, 5},     {{1900, 3, 1}, -25508, 4},
        {{2100, 12, 31}, 47846, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.toMillis(), c.days * 86400000) << c.t.toIsoText();
        EXPECT_EQ(c.t.weekday(), c.weekday) << c.t.toIsoText();
        EXPECT_EQ(DateTime::fromMillis(c.t.toMillis()).toIsoText(), c.t.toIsoText());
    }
    const DateTime t{2026, 5, 17, 23, 59, 58, 999};
    const DateTime back = DateTime::fromMillis(t.toMillis());
    EXPECT_EQ(back.millisecond, 999);
    EXPECT_EQ(back.toIsoText(), "2026-05-17T23:59:58");
    // fromMillis(-1) floors to the previous second instead of truncating toward zero.
    EXPECT_EQ(DateTime::fromMillis(-1).toIsoText(), "1969-12-31T23:59:59");
}

TEST(DateTime, Arithmetic) {
    EXPECT_EQ(DateTime({2024, 2, 28}).plusDays(1).toIsoText(), "2024-02-29T00:00:00");
    EXPECT_EQ(DateTime({2023, 2, 28}).plusDays(1).toIsoText(), "2023-03-01T00:00:00");
    EXPECT_EQ(DateTime({2025, 12, 31, 23, 59, 59}).plusMillis(1000).toIsoText(), "2026-01-01T00:00:00");
    EXPECT_EQ(DateTime({2026, 3, 1}).plusDays(-1).toIsoText(), "2026-02-28T00:00:00");
    EXPECT_LT(DateTime({2026, 1, 1, 10}), DateTime({2026, 1, 1, 11}));
    // Hour 24 equals the next midnight because comparison goes through milliseconds, even though
    // valid() rejects that hour.
    EXPECT_EQ(DateTime({2026, 1, 1, 24}), DateTime({2026, 1, 2}));  // compared as instants
}

TEST(DateTime, Valid) {
    EXPECT_TRUE(DateTime({2024, 2, 29, 23, 59, 59, 999}).valid());
    // 2100 is not a leap year under the century rule, and year 0 is rejected.
    for (const DateTime& t : std::vector<DateTime>{{2023, 2, 29}, {2100, 2, 29}, {2026, 4, 31}, {2026, 13, 1},
                                                   {2026, 0, 1},  {2026, 1, 0},  {2026, 1, 1, 24},
                                                   {2026, 1, 1, 0, 60}, {2026, 1, 1, 0, 0, 60}, {0, 1, 1}})
        EXPECT_FALSE(t.valid()) << t.toIsoText();
}

TEST(DateTime, Parse) {
    struct Case { const char* text; bool br; const char* expected; };  // nullptr: rejected
    // ISO text needs two-digit month and day, a T or a space before the time, and has optional
    // seconds. The day/month form allows one-digit fields and surrounding spaces, but needs a
    // four-digit year and minutes after the hour.
    const std::vector<Case> cases = {
        {"2026-01-02T08:30:15", false, "2026-01-02T08:30:15"},
        {"2026-01-02 08:30:15", false, "2026-01-02T08:30:15"},
        {"2026-01-02", false, "2026-01-02T00:00:00"},
        {"2026-01-02T08:30", false, "2026-01-02T08:30:00"},
        {"2026-02-30", false, nullptr},
        {"2026-1-2", false, nullptr},
        {"2026-01-02T25:00:00", false, nullptr},
        {"2026-01-02X08:00:00", false, nullptr},
        {"2026-01-02T08:00:00junk", false, nullptr},
        {"", false, nullptr},
        {"02/01/2026", true, "2026-01-02T00:00:00"},
        {"2/1/2026 8:05:09", true, "2026-01-02T08:05:09"},
        {" 31/12/2025 23:59 ", true, "2025-12-31T23:59:00"},
        {"29/02/2025", true, nullptr},
        {"02/01/26", true, nullptr},
        {"02-01-2026", true, nullptr},
        {"02/01/2026 8", true, nullptr},
    };
    for (const auto& c : cases) {
        auto t = c.br ? DateTime::parseBr(c.text) : DateTime::parseIso(c.text);
        ASSERT_EQ(t.has_value(), c.expected != nullptr) << '"' << c.text << '"';
        if (t) { EXPECT_EQ(t->toIsoText(), c.expected) << '"' << c.text << '"'; }
    }
}
