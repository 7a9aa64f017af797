/*
 * Checks and edits the text of an amount cell of the payment grid. wellFormed judges the shape of
 * the text, and read adds the range check against kMaximum. refusal and type both call these two,
 * so a whole text and a text built key by key are refused for the same reasons.
 */
#include "payment/amount_entry.h"

#include "platform/text.h"

namespace till::amount_entry {

namespace {

// Digits, then at most one point followed by at most two digits.
bool wellFormed(std::string_view s) {
    // Only the first point skips the digit test, so a second point fails it. In "12.345" three
    // characters follow that first point, so the decimals count rejects it.
    const size_t point = s.find('.');
    for (size_t i = 0; i < s.size(); ++i)
        if (i != point && (s[i] < '0' || s[i] > '9')) return false;
    return point == std::string_view::npos || s.size() - point - 1 <= 2;
}

}  // namespace

std::optional<plat::Amount> read(std::string_view cell) {
    const std::string s = plat::Trim(cell);
    if (s.empty() || s == ".") return plat::Amount{};
    if (!wellFormed(s)) return std::nullopt;
    const auto a = plat::Amount::parse(s);
    if (!a || *a > kMaximum) return std::nullopt;
    return a;
}

const char* refusal(std::string_view cell) {
    if (read(cell)) return nullptr;
    const std::string s = plat::Trim(cell);
    if (!s.empty() && s[0] == '-') return NEGATIVE;
    return wellFormed(s) ? TOO_LARGE : NOT_AN_AMOUNT;
}

plat::Amount value(std::string_view cell) { return read(cell).value_or(plat::Amount{}); }

std::string show(plat::Amount a) { return plat::Format(a, "0.00"); }

Typed type(std::string_view current, char32_t ch, bool replace) {
    std::string text = replace ? std::string() : std::string(current);
    if (ch == 8) {
        if (!text.empty()) text.pop_back();
        return {text, nullptr};
    }
    if (ch == ',') ch = '.';
    // A minus is refused here, before wellFormed sees it, so the operator gets NEGATIVE and not
    // the generic NOT_AN_AMOUNT.
    if (ch == '-') return {"", NEGATIVE};
    if (ch != '.' && (ch < '0' || ch > '9')) return {"", NOT_AN_AMOUNT};
    text += static_cast<char>(ch);
    if (!wellFormed(text)) return {"", NOT_AN_AMOUNT};
    if (!read(text)) return {"", TOO_LARGE};
    return {text, nullptr};
}

}  // namespace till::amount_entry
