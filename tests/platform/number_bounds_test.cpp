// Amounts never wrap: sums stop at the range's ends and the checked forms refuse; numbers read
// from files beyond their limit are damaged values.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/amount.h"
#include "platform/number_bounds.h"

using plat::Amount;
namespace bounds = plat::bounds;

namespace {

// The two ends of the raw int64 range, which are where Amount arithmetic stops.
constexpr Amount kMax = Amount::fromRaw(std::numeric_limits<int64_t>::max());
constexpr Amount kMin = Amount::fromRaw(std::numeric_limits<int64_t>::min());

}  // namespace

// The checked forms give nullopt when the exact result leaves the range. Plain "+" stops at kMax
// when b is positive and at kMin otherwise; for example kMin + (−raw 1) gives kMin. In the last
// three cases the expected product is the plain operator's own result, so checkedMul must agree
// with "*" there.
TEST(AmountBounds, SumsDifferencesAndProductsNeverWrap) {
    struct Case { Amount a, b; std::optional<Amount> sum, difference, product; };
    // big + big overflows while big − big is zero, and big × 1000 stops at kMax (see the last
    // check).
    const Amount big = Amount::parse("922337203685477").value();
    const std::vector<Case> cases = {
        {Amount::fromInt(2), Amount::fromInt(3), Amount::fromInt(5), Amount::fromInt(-1), Amount::fromInt(6)},
        {big, big, std::nullopt, Amount(), std::nullopt},                  // "922337203685477*" twice
        {kMax, Amount::fromRaw(1), std::nullopt, Amount::fromRaw(kMax.raw() - 1), kMax * Amount::fromRaw(1)},
        {kMin, Amount::fromRaw(1), Amount::fromRaw(kMin.raw() + 1), std::nullopt, kMin * Amount::fromRaw(1)},
        {kMin, -Amount::fromRaw(1), std::nullopt, Amount::fromRaw(kMin.raw() + 1), -(kMin * Amount::fromRaw(1))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Amount::checkedAdd(c.a, c.b), c.sum) << c.a.raw() << " + " << c.b.raw();
        EXPECT_EQ(Amount::checkedSub(c.a, c.b), c.difference) << c.a.raw() << " - " << c.b.raw();
        EXPECT_EQ(Amount::checkedMul(c.a, c.b), c.product) << c.a.raw() << " * " << c.b.raw();
        // The plain operators stop at the ends of the range, on the side the exact result lies.
        const Amount sum = c.a + c.b;
        EXPECT_EQ(sum, c.sum.value_or(c.b > Amount() ? kMax : kMin));
    }
    // −kMin has no int64 form, so negation stops at kMax.
    EXPECT_EQ(-kMin, kMax);
    EXPECT_EQ(big * int64_t{1000}, kMax);
}

// addWithin refuses any sum outside ±kLargestSaleAmount. The cases show that 99999999.99 can be
// reached and that one cent more is refused on either side.
TEST(AmountBounds, AddWithinAFieldLimit) {
    struct Case { const char* a; const char* b; std::optional<const char*> sum; };
    const std::vector<Case> cases = {
        {"99999999.98", "0.01", "99999999.99"},
        {"99999999.99", "0.01", std::nullopt},
        {"-99999999.99", "-0.01", std::nullopt},
        {"50000000", "-60000000", "-10000000"},
    };
    for (const auto& c : cases) {
        const auto sum = Amount::addWithin(Amount::parse(c.a).value(), Amount::parse(c.b).value(),
                                           bounds::kLargestSaleAmount);
        EXPECT_EQ(sum.has_value(), c.sum.has_value()) << c.a << " + " << c.b;
        if (sum && c.sum) {
            EXPECT_EQ(*sum, Amount::parse(*c.sum).value());
        }
    }
}

// Empty or non-numeric text reads as zero, and "," serves as the decimal point. A count truncates
// "12,50" to 12, takes up to 999999999 and refuses negatives. An amount takes 999999999999.99 but
// not 1000000000000, and text past the 64-bit range fails for both.
TEST(AmountBounds, FileNumbersBeyondTheirLimitAreDamaged) {
    struct Case { const char* text; std::optional<const char*> amount; std::optional<int64_t> count; };
    const std::vector<Case> cases = {
        {"", "0", 0},
        {"abc", "0", 0},
        {"12,50", "12.5", 12},
        {"999999999", "999999999", 999'999'999},
        {"1000000000", "1000000000", std::nullopt},
        {"999999999999.99", "999999999999.99", std::nullopt},
        {"1000000000000", std::nullopt, std::nullopt},
        {"-1000000000000", std::nullopt, std::nullopt},
        {"-3", "-3", std::nullopt},                                     // a count is never negative
        {"99999999999999999999", std::nullopt, std::nullopt},          // past the 64-bit range
        {"-99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto amount = bounds::fileAmount(c.text);
        EXPECT_EQ(amount.has_value(), c.amount.has_value()) << c.text;
        if (amount && c.amount) {
            EXPECT_EQ(*amount, Amount::parse(*c.amount).value()) << c.text;
        }
        EXPECT_EQ(bounds::fileCount(c.text), c.count) << c.text;
    }
    // The message trims the blanks around the damaged value.
    EXPECT_EQ(bounds::damagedValueText("C:\\VARELO\\DADOS\\CONTADOR.TXT", "contador de itens", " 99999999999999999999 "),
              "VALOR DANIFICADO EM C:\\VARELO\\DADOS\\CONTADOR.TXT (contador de itens): 99999999999999999999");
}
