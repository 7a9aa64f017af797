/*
 * Checks a fixed-point money type that holds a raw int64 with four decimals, so fromRaw(10050) is
 * 1.005. The tests cover text parsing with either decimal separator, display rounding half away
 * from zero, and products and quotients rounded back to four places and clamped at the int64
 * range. They also cover sums that stay exact, and conversions to and from double, cents and whole
 * units.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/amount.h"

using plat::Amount;

namespace {

// Turns a table literal into an Amount, on the assumption that the literal parses.
Amount A(std::string_view text) { return Amount::parse(text).value(); }

}  // namespace

TEST(Amount, ToStringRoundsHalfAwayFromZero) {
    struct Case { int64_t raw; int decimals; const char* expected; };
    // With four raw decimals, 10050 shows as 1.01 at two places. -40 rounds to zero and prints
    // with no sign. The int64 limits mark the widest values toString can show.
    const std::vector<Case> cases = {
        {10050, 2, "1.01"},      // 1.005
        {-10050, 2, "-1.01"},    // -1.005
        {10049, 2, "1.00"},      // 1.0049
        {-40, 2, "0.00"},        // -0.004 never shows as "-0.00"
        {-50, 2, "-0.01"},       // -0.005
        {25000, 0, "3"},         // 2.5
        {-25000, 0, "-3"},
        {12345, 4, "1.2345"},
        {12345, 3, "1.235"},
        {99995, 3, "10.000"},    // 9.9995: the carry reaches the whole part
        {-15000, 2, "-1.50"},
        {0, 2, "0.00"},
        {std::numeric_limits<int64_t>::max(), 4, "922337203685477.5807"},
        {std::numeric_limits<int64_t>::min(), 4, "-922337203685477.5808"},
        {std::numeric_limits<int64_t>::max(), 2, "922337203685477.58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Amount::fromRaw(c.raw).toString(c.decimals), c.expected) << c.raw << " to " << c.decimals;
}

TEST(Amount, ParseIsStrict) {
    struct Case { const char* text; std::optional<int64_t> raw; };
    // The fifth decimal rounds: "1.00005" gives raw 10001 and "1.00004" gives 10000.
    // 922337203685477 is the largest whole number accepted and one more is rejected. Grouping
    // separators, inner spaces, letters, currency signs, exponents and a lone sign or dot are all
    // rejected.
    const std::vector<Case> cases = {
        {"12.5", 125000},       {"12,5", 125000},  {" -3 ", -30000},  {"+7", 70000},
        {"0,0001", 1},          {".5", 5000},      {"5.", 50000},     {"1.00005", 10001},
        {"-1.00005", -10001},   {"1.00004", 10000}, {"922337203685477", 9223372036854770000},
        {"", std::nullopt},     {"   ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
        {"1.234,56", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt}, {"--1", std::nullopt},
        {"R$ 5", std::nullopt}, {"1e3", std::nullopt}, {"922337203685478", std::nullopt},
    };
    for (const auto& c : cases) {
        auto a = Amount::parse(c.text);
        ASSERT_EQ(a.has_value(), c.raw.has_value()) << '"' << c.text << '"';
        if (a) { EXPECT_EQ(a->raw(), *c.raw) << '"' << c.text << '"'; }
    }
}

TEST(Amount, ProductAndQuotientRoundAtFourDecimals) {
    struct Case { const char* a; char op; const char* b; const char* expected; };
    // 4.99 × 0.755 is exactly 3.76745. 0.0001 × 0.5 = 0.00005 rounds away from zero to 0.0001,
    // while × 0.4999 falls to 0. A product past the range yields the largest raw value rather than
    // wrapping, and dividing by zero yields 0.
    const std::vector<Case> cases = {
        {"2.99", '*', "3", "8.97"},
        {"4.99", '*', "0.755", "3.76745"},    // kilo price x weight
        {"0.0001", '*', "0.5", "0.0001"},     // half of the last place goes up
        {"-0.0001", '*', "0.5", "-0.0001"},   // ... and away from zero below it
        {"0.0001", '*', "0.4999", "0"},
        {"10", '/', "3", "3.3333"},
        {"20", '/', "3", "6.6667"},
        {"-20", '/', "3", "-6.6667"},
        {"1", '/', "0", "0"},
        // 900 billion x 10,000 overflows int64 before the scale comes off.
        {"900000000000", '*', "10000", "922337203685477.5807"},
        {"900000000", '*', "1000", "900000000000"},
        {"900000000000", '/', "1000", "900000000"},
    };
    for (const auto& c : cases) {
        Amount got = c.op == '*' ? A(c.a) * A(c.b) : A(c.a) / A(c.b);
        EXPECT_EQ(got, A(c.expected)) << c.a << ' ' << c.op << ' ' << c.b << " gave " << got.toString(4);
    }
}

TEST(Amount, RoundedAndTruncated) {
    struct Case { const char* value; int decimals; const char* rounded; const char* truncated; };
    const std::vector<Case> cases = {
        {"1.005", 2, "1.01", "1.00"},   {"-1.005", 2, "-1.01", "-1.00"}, {"2.5", 0, "3", "2"},
        {"-2.5", 0, "-3", "-2"},        {"1.2345", 4, "1.2345", "1.2345"}, {"9.9999", 3, "10", "9.999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(A(c.value).rounded(c.decimals), A(c.rounded)) << c.value;
        EXPECT_EQ(A(c.value).truncated(c.decimals), A(c.truncated)) << c.value;
    }
}

TEST(Amount, SumOfTenCentsIsExact) {
    Amount total;
    // Each 0.10 is raw 1000, so 3000 additions land exactly on 300 with no drift.
    for (int i = 0; i < 3000; ++i) total += A("0.10");
    EXPECT_EQ(total, Amount::fromInt(300));
    EXPECT_EQ(total.toString(2), "300.00");
}

TEST(Amount, FromDoubleAndBack) {
    // fromDouble rounds to four places (-1.23456 becomes raw -12346) and turns NaN into 0. whole
    // truncates toward zero, so -7.9 gives -7.
    EXPECT_EQ(Amount::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Amount::fromDouble(-1.23456).raw(), -12346);
    EXPECT_EQ(Amount::fromDouble(std::numeric_limits<double>::quiet_NaN()).raw(), 0);
    EXPECT_DOUBLE_EQ(A("12.34").toDouble(), 12.34);
    EXPECT_EQ(Amount::fromCents(1050), A("10.50"));
    EXPECT_EQ(A("-7.9").whole(), -7);
}
