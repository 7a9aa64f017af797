#pragma once
// Exact amounts for money and quantities: an int64 scaled by 10,000 (four decimals),
// never binary floating point.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Amount {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Amount() = default;
    static constexpr Amount fromRaw(int64_t raw) { Amount a; a.raw_ = raw; return a; }
    static constexpr Amount fromInt(int64_t units) { return fromRaw(units * kScale); }
    // Cents (or any whole hundredths): fromCents(1050) == 10.50.
    static constexpr Amount fromCents(int64_t cents) { return fromRaw(cents * (kScale / 100)); }
    // Nearest amount to a double, rounding half away from zero at the fourth decimal.
    static Amount fromDouble(double v);
    // Strict parse of an amount typed or read from a file: optional sign, digits, one
    // decimal separator ("," or "."), at most four decimals (more are rounded half away
    // from zero). Blanks around are allowed. Anything else is nullopt.
    static std::optional<Amount> parse(std::string_view text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Whole units, cut towards zero.
    constexpr int64_t whole() const { return raw_ / kScale; }

    // Rounded half away from zero to `decimals` (0..4).
    Amount rounded(int decimals) const;
    // Cut towards zero to `decimals` (0..4).
    Amount truncated(int decimals) const;

    // Text with a point as decimal separator, rounded half away from zero,
    // e.g. toString(2) of 1.005 is "1.01", of -0.004 is "0.00".
    std::string toString(int decimals = 2) const;

    // Sums, differences and products that leave the range stop at its ends (never wrap); the
    // checked forms below say so instead.
    constexpr Amount operator-() const { return fromRaw(raw_ == kMinRaw ? kMaxRaw : -raw_); }
    constexpr Amount& operator+=(Amount o) { raw_ = saturated(raw_, o.raw_, false); return *this; }
    constexpr Amount& operator-=(Amount o) { raw_ = saturated(raw_, o.raw_, true); return *this; }
    friend constexpr Amount operator+(Amount a, Amount b) { return a += b; }
    friend constexpr Amount operator-(Amount a, Amount b) { return a -= b; }
    // Product of two amounts (price x quantity), rounded half away from zero to four decimals.
    friend Amount operator*(Amount a, Amount b);
    friend Amount operator*(Amount a, int64_t n);
    // Quotient rounded half away from zero to four decimals; division by zero gives zero.
    friend Amount operator/(Amount a, Amount b);
    friend constexpr auto operator<=>(Amount, Amount) = default;
    friend constexpr bool operator==(Amount, Amount) = default;

    // The sum, difference or product (rounded as `*` rounds) when it fits; nullopt when it would
    // leave the range.
    static std::optional<Amount> checkedAdd(Amount a, Amount b);
    static std::optional<Amount> checkedSub(Amount a, Amount b);
    static std::optional<Amount> checkedMul(Amount a, Amount b);
    // The sum when its magnitude is at most `largest` (a field's or a file's limit); nullopt otherwise.
    static std::optional<Amount> addWithin(Amount a, Amount b, Amount largest);

private:
    static constexpr int64_t kMaxRaw = INT64_MAX;
    static constexpr int64_t kMinRaw = INT64_MIN;
    static constexpr int64_t saturated(int64_t a, int64_t b, bool subtract) {
        int64_t r = 0;
        if (!(subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r))) return r;
        return (subtract ? b < 0 : b > 0) ? kMaxRaw : kMinRaw;
    }
    int64_t raw_ = 0;
};

}  // namespace plat
