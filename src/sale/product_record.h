#pragma once
// One line of the product base BASEPDV.TXT: a fixed-width record written by the back office,
// Windows-1252, one byte to a character, so a 1-based column is a byte position. The till keeps
// the file's bytes as they are and reads a field only when someone asks for it.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/amount.h"

namespace till {

// A field of the record: first column (1-based) and width in characters.
struct RecordField {
    int column;
    int width;
};

namespace layout {
inline constexpr RecordField CODE{1, 13};               // zero-padded; EAN-13 with its check digit
inline constexpr RecordField CODE_12{1, 12};            // the code without its last digit
inline constexpr RecordField PRICE{14, 10};             // cents; 0 = no price
inline constexpr RecordField DESCRIPTION{24, 40};
inline constexpr RecordField ITEM_DESCRIPTION{24, 20};  // item line of the receipt
inline constexpr RecordField STATUS_DESCRIPTION{24, 28};
inline constexpr RecordField LIST_DESCRIPTION{24, 30};  // product list
inline constexpr RecordField COMPLEMENT{64, 19};        // complementary text
inline constexpr RecordField UNIT{84, 2};
inline constexpr RecordField TAX_CODE{86, 2};           // rate in whole percent, or a letter code
inline constexpr RecordField SECOND_PRICE{108, 10};     // cents
inline constexpr RecordField PACKAGE_FACTOR{138, 10};   // thousandths; 0 = none
inline constexpr RecordField CLUB_SAVING{158, 10};      // cents per unit
inline constexpr RecordField SECOND_CODE{168, 14};
inline constexpr RecordField LIST_FLAG_1{182, 1};
inline constexpr RecordField LIST_FLAG_2{183, 1};
inline constexpr RecordField SPECIAL{193, 1};           // "1": needs a supervisor
inline constexpr RecordField MAX_QUANTITY{194, 5};      // per sale; 0 = the general limit
inline constexpr RecordField APPROX_TAX_RATE{203, 6};   // percent, e.g. "011.20"
inline constexpr RecordField NCM{209, 8};
inline constexpr RecordField CFOP{217, 4};
inline constexpr RecordField CSOSN{221, 3};
inline constexpr RecordField ORIGIN{224, 2};
inline constexpr RecordField CLUB_PRICE{226, 10};       // cents; 0 = none
inline constexpr RecordField FEDERAL_TAX_RATE{236, 10}; // percent x 100
inline constexpr RecordField STATE_TAX_RATE{246, 10};   // percent x 100
inline constexpr int RECORD_WIDTH = 255;
}  // namespace layout

// Windows-1252 bytes of a record as the screen shows them: control characters and the five
// bytes that are no character in Windows-1252 become "?", then UTF-8.
std::string decodeRecordText(std::string_view cp1252);
// The bytes of a field; empty or cut short when the line ends before it.
std::string_view fieldBytes(std::string_view line, RecordField f);
// A whole number field written as digits, blanks allowed around them ("0000002790",
// "   12 "); nullopt when it holds anything else, no digit at all, or more than 19 digits.
std::optional<uint64_t> digitsValue(std::string_view bytes);
// The number a field begins with, as the till reads numbers from the base: leading blanks,
// then digits up to the first other character; 0 when there is none (never fails).
uint64_t leadingValue(std::string_view bytes);
// The byte the screen shows for a record byte: "?" for an unprintable one, else the byte.
unsigned char shownByte(unsigned char b);
// Upper case of one Windows-1252 byte, Portuguese accents included (the same letters as
// plat::UCase).
unsigned char upperCp1252(unsigned char b);

// Calls f(line, offset) for each line of a file's bytes, in order: a line ends at LF, a CR
// before it is dropped, and a last line without a line end counts too.
template <class F>
void forEachLine(std::string_view bytes, F&& f) {
    const char* data = bytes.data();
    for (size_t pos = 0; pos < bytes.size();) {
        const void* lf = std::memchr(data + pos, '\n', bytes.size() - pos);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - data) : bytes.size();
        size_t length = end - pos;
        if (length > 0 && data[pos + length - 1] == '\r') --length;
        f(std::string_view(data + pos, length), pos);
        pos = lf ? end + 1 : bytes.size();
    }
}

// A read-only view of one record line (without its line end). Short lines read as empty
// fields; columns past the layout are kept in line() and ignored otherwise.
class ProductRecord {
public:
    ProductRecord() = default;
    explicit ProductRecord(std::string_view line) : line_(line) {}

    std::string_view bytes() const { return line_; }
    std::string_view bytes(RecordField f) const { return fieldBytes(line_, f); }
    // The field as text (UTF-8), as it stands / trimmed.
    std::string text(RecordField f) const;
    std::string trimmed(RecordField f) const;
    // The whole record line as text.
    std::string line() const { return decodeRecordText(line_); }
    // The field read as a number (leadingValue).
    int64_t number(RecordField f) const;
    // A field in hundredths (prices) or thousandths (package factor) as an exact amount.
    plat::Amount cents(RecordField f) const;

    std::string code() const { return text(layout::CODE); }  // 13 characters
    uint64_t codeValue() const { return leadingValue(bytes(layout::CODE)); }
    int64_t priceCents() const { return number(layout::PRICE); }
    plat::Amount price() const { return cents(layout::PRICE); }
    std::string description() const { return trimmed(layout::DESCRIPTION); }  // columns 24-63 trimmed
    std::string unit() const { return text(layout::UNIT); }                    // as it stands
    std::string taxCode() const { return text(layout::TAX_CODE); }
    plat::Amount secondPrice() const { return cents(layout::SECOND_PRICE); }
    // Package factor (1000 = 1); zero when the record has none.
    plat::Amount packageFactor() const;
    plat::Amount clubSaving() const { return cents(layout::CLUB_SAVING); }
    plat::Amount clubPrice() const { return cents(layout::CLUB_PRICE); }
    bool special() const { return bytes(layout::SPECIAL) == "1"; }
    int64_t maxQuantity() const { return number(layout::MAX_QUANTITY); }
    // Approximate tax rate in percent ("011.20" is 11.20).
    plat::Amount approxTaxRate() const;
    // Federal and state approximate-tax rates, in percent (the record holds them x 100).
    plat::Amount federalTaxRate() const { return cents(layout::FEDERAL_TAX_RATE); }
    plat::Amount stateTaxRate() const { return cents(layout::STATE_TAX_RATE); }

private:
    std::string_view line_;
};

}  // namespace till
