/*
 * Reads fixed-width Windows-1252 record fields. Field slices come from 1-based columns. Numbers
 * are parsed either strictly (digitsValue, for load checks and lookups) or leniently
 * (leadingValue, for values read). Unprintable bytes become "?" before UTF-8 conversion, and a
 * 256-entry upper-case table is built once by passing each byte through plat::UCase. ProductRecord
 * combines these over a borrowed line view, so the bytes it points to must outlive it.
 */
#include "sale/product_record.h"

#include <array>

#include "platform/encoding.h"
#include "platform/text.h"

namespace till {

namespace {

// Bytes shown as "?": control characters and the bytes Windows-1252 leaves undefined.
bool unprintable(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool blank(char c) { return c == ' '; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::array<unsigned char, 256> makeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        // Each byte goes to UTF-8, is upper-cased and comes back; when the result is not a single
        // byte, the byte stays as it was.
        const std::string up = plat::utf8ToCp1252(plat::UCase(plat::cp1252ToUtf8(std::string_view(&byte, 1))));
        table[size_t(b)] = up.size() == 1 ? static_cast<unsigned char>(up[0]) : static_cast<unsigned char>(b);
    }
    return table;
}

}  // namespace

std::string decodeRecordText(std::string_view cp1252) {
    // With no unprintable byte the text converts without a copy. Otherwise the copy is patched
    // from the first bad byte on, since the earlier ones are known to be fine.
    for (size_t i = 0; i < cp1252.size(); ++i) {
        if (!unprintable(static_cast<unsigned char>(cp1252[i]))) continue;
        std::string clean(cp1252);
        for (size_t j = i; j < clean.size(); ++j)
            if (unprintable(static_cast<unsigned char>(clean[j]))) clean[j] = '?';
        return plat::cp1252ToUtf8(clean);
    }
    return plat::cp1252ToUtf8(cp1252);
}

std::string_view fieldBytes(std::string_view line, RecordField f) {
    // Column 1 is offset 0. A field starting past the line end is empty; one running past it is
    // cut short: {24, 30} on a 40-byte line gives 17 bytes.
    const size_t start = size_t(f.column - 1);
    if (start >= line.size()) return {};
    return line.substr(start, size_t(f.width));
}

std::optional<uint64_t> digitsValue(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && blank(bytes[i])) ++i;
    uint64_t value = 0;
    int digits = 0;
    for (; i < bytes.size() && digit(bytes[i]); ++i, ++digits) {
        // Nineteen nines (about 1.0e19) still fit below 2^64 (about 1.8e19); a 20th digit makes
        // the field invalid rather than overflowing.
        if (digits == 19) return std::nullopt;
        value = value * 10 + uint64_t(bytes[i] - '0');
    }
    while (i < bytes.size() && blank(bytes[i])) ++i;
    // "  12 " gives 12; "12a", "" and "   " give nullopt.
    if (digits == 0 || i != bytes.size()) return std::nullopt;
    return value;
}

uint64_t leadingValue(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && blank(bytes[i])) ++i;
    uint64_t value = 0;
    // Stops at the first non-digit or after 19 digits: "27,90" reads 27 and "abc" reads 0.
    for (int digits = 0; i < bytes.size() && digit(bytes[i]) && digits < 19; ++i, ++digits)
        value = value * 10 + uint64_t(bytes[i] - '0');
    return value;
}

unsigned char shownByte(unsigned char b) { return unprintable(b) ? '?' : b; }

unsigned char upperCp1252(unsigned char b) {
    // The table is built on first use; a function-local static is initialised once.
    static const std::array<unsigned char, 256> table = makeUpperTable();
    return table[b];
}

std::string ProductRecord::text(RecordField f) const { return decodeRecordText(bytes(f)); }

std::string ProductRecord::trimmed(RecordField f) const { return plat::Trim(text(f)); }

int64_t ProductRecord::number(RecordField f) const { return int64_t(leadingValue(bytes(f))); }

// A field of "0000002790" becomes the amount 27.90.
plat::Amount ProductRecord::cents(RecordField f) const { return plat::Amount::fromCents(number(f)); }

plat::Amount ProductRecord::packageFactor() const {
    // The field holds thousandths, so 1500 times kScale/1000 becomes the amount 1.5.
    return plat::Amount::fromRaw(number(layout::PACKAGE_FACTOR) * (plat::Amount::kScale / 1000));
}

// Read as decimal text with its point, unlike the other numeric fields: "011.20" gives 11.20.
plat::Amount ProductRecord::approxTaxRate() const { return plat::ValAmount(text(layout::APPROX_TAX_RATE)); }

}  // namespace till
