/*
 * Implements the Amount operations that need more than the header's inline arithmetic: parsing,
 * conversion from double, rounding, text and the products and quotient. Intermediate values are
 * held in 128-bit integers, so a product of two raw values or a rescaled numerator cannot overflow
 * before it is rounded back to four decimals. The plain operators then stop at the int64 ends
 * through saturate, while the checked forms return nullopt instead. All rounding goes half away
 * from zero through divideRounded.
 */
#include "platform/amount.h"

#include <cmath>
#include <limits>

namespace plat {

namespace {

// Indexed by 4 minus the wanted decimals to give the raw step: for 2 decimals the step is
// kPow10[2] = 100 raw units, that is 0.01.
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

int clampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals); }

int64_t saturate(__int128 v) {
    if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// n / d rounded half away from zero (d != 0).
__int128 divideRounded(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) r = -r;
    __int128 ad = d < 0 ? -d : d;
    // A remainder of at least half the divisor moves the quotient one step away from zero: n=-15,
    // d=10 gives q=-1, r=5, 10>=10, signs differ, so q=-2.
    if (2 * r >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Amount Amount::fromDouble(double v) {
    if (std::isnan(v)) return Amount{};
    double scaled = std::round(v * kScale);  // std::round goes half away from zero
    // Bounds just under 2^63 (about 9.22e18) keep the cast inside int64; anything at or beyond
    // them becomes the range end.
    if (scaled >= 9.2e18) return fromRaw(std::numeric_limits<int64_t>::max());
    if (scaled <= -9.2e18) return fromRaw(std::numeric_limits<int64_t>::min());
    return fromRaw(static_cast<int64_t>(scaled));
}

std::optional<Amount> Amount::parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);

    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    __int128 whole = 0;
    __int128 fraction = 0;  // the first five decimals, the fifth decides the rounding
    int fractionDigits = 0;
    bool seenSeparator = false, seenDigit = false, roundUp = false;
    for (char c : s) {
        if (c == ',' || c == '.') {
            if (seenSeparator) return std::nullopt;
            seenSeparator = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (!seenSeparator) {
                whole = whole * 10 + (c - '0');
                // Checked after every digit, so whole*kScale cannot pass INT64_MAX; the added
                // fraction is caught by the later check.
                if (whole > std::numeric_limits<int64_t>::max() / kScale) return std::nullopt;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + (c - '0');
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                // Only the fifth decimal decides the rounding; later digits must still be digits
                // but are otherwise ignored.
                roundUp = c >= '5';
                ++fractionDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    // Pads the decimals to four places: "2.5" gives fraction 5, then 5000, raw 25000.
    for (int i = fractionDigits; i < 4; ++i) fraction *= 10;
    __int128 raw = whole * kScale + fraction + (roundUp ? 1 : 0);
    // raw is never negative here, so negating it afterwards always fits in int64.
    if (raw > std::numeric_limits<int64_t>::max()) return std::nullopt;
    return fromRaw(static_cast<int64_t>(negative ? -raw : raw));
}

Amount Amount::rounded(int decimals) const {
    int64_t step = kPow10[4 - clampDecimals(decimals)];
    return fromRaw(saturate(divideRounded(raw_, step) * step));
}

Amount Amount::truncated(int decimals) const {
    int64_t step = kPow10[4 - clampDecimals(decimals)];
    return fromRaw(raw_ / step * step);
}

std::string Amount::toString(int decimals) const {
    decimals = clampDecimals(decimals);
    // Rounds once to whole output units before splitting: raw 10050 at 2 decimals is 101 units,
    // shown "1.01"; -0.004 becomes 0 units, so no minus sign.
    __int128 units = divideRounded(raw_, kPow10[4 - decimals]);  // in steps of 10^-decimals
    bool negative = units < 0;
    unsigned __int128 magnitude = negative ? -units : units;
    unsigned __int128 scale = kPow10[decimals];
    std::string digits = std::to_string(static_cast<uint64_t>(magnitude / scale));
    if (decimals > 0) {
        std::string frac = std::to_string(static_cast<uint64_t>(magnitude % scale));
        // Zero-pads the fraction on the left: 3 units at 2 decimals print ".03".
        digits += '.' + std::string(decimals - frac.size(), '0') + frac;
    }
    return negative ? "-" + digits : digits;
}

Amount operator*(Amount a, Amount b) {
    __int128 product = static_cast<__int128>(a.raw_) * b.raw_;
    // The product carries the scale twice, so it is divided back once: 1.5 × 2 is 15000 × 20000 =
    // 300,000,000, giving 30000 (3.0).
    return Amount::fromRaw(saturate(divideRounded(product, Amount::kScale)));
}

Amount operator*(Amount a, int64_t n) {
    return Amount::fromRaw(saturate(static_cast<__int128>(a.raw_) * n));
}

std::optional<Amount> Amount::checkedAdd(Amount a, Amount b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &r)) return std::nullopt;
    return fromRaw(r);
}

std::optional<Amount> Amount::checkedSub(Amount a, Amount b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r)) return std::nullopt;
    return fromRaw(r);
}

std::optional<Amount> Amount::checkedMul(Amount a, Amount b) {
    const __int128 product = divideRounded(static_cast<__int128>(a.raw_) * b.raw_, kScale);
    if (product > std::numeric_limits<int64_t>::max() || product < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(product));
}

std::optional<Amount> Amount::addWithin(Amount a, Amount b, Amount largest) {
    const auto sum = checkedAdd(a, b);
    if (!sum || *sum > largest || *sum < -largest) return std::nullopt;
    return sum;
}

Amount operator/(Amount a, Amount b) {
    if (b.raw_ == 0) return Amount{};
    // Scaling the numerator keeps four decimals: 1 / 3 is 100,000,000 / 30000, rounded to 3333
    // (0.3333).
    __int128 numerator = static_cast<__int128>(a.raw_) * Amount::kScale;
    return Amount::fromRaw(saturate(divideRounded(numerator, b.raw_)));
}

}  // namespace plat
