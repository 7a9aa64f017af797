/*
 * Builds and reads the in-memory product base. loadBytes keeps the file's bytes and splits them
 * into lines. A first line that is not a product becomes the header; blank lines are skipped and
 * malformed ones counted. Each sound line stores its offset, length and two code values.
 * buildIndex then fills two open-addressing tables with per-row next links, so find yields a
 * code's rows in file order. Fields are sliced out of bytes_ only on request: cellBytes formats
 * the product-list cells used by ListView and findPrefix, and InStoreView resolves "2" codes
 * through the 13-column index.
 */
#include "sale/product_base.h"

#include <bit>

#include "platform/encoding.h"
#include "platform/files.h"
#include "core/setup_index.h"
#include "core/setup_table.h"

namespace till {

namespace {

// Code and price complete: the shortest line that can be a product.
constexpr size_t kMinRecordLength = size_t(layout::PRICE.column + layout::PRICE.width - 1);
// Display text: description, then the price from this width on.
constexpr size_t kDisplayDescription = 28;

// Only spaces and tabs count; an empty line is blank too, and a CR was already dropped by
// forEachLine.
bool blankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The first line is the header unless it is plainly a product: code and price all digits.
bool plainRecord(std::string_view line) {
    // kMinRecordLength is 14 + 10 - 1 = 23, so columns 1-23 must all be digits; blanks are refused
    // here although digitsValue accepts them around a field.
    if (line.size() < kMinRecordLength) return false;
    for (size_t i = 0; i < kMinRecordLength; ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

bool trimmedByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Cuts to width, then pads with spaces: "ARROZ" at width 28 becomes 5 bytes followed by 23 blanks.
void appendPadded(std::string& out, std::string_view bytes, size_t width) {
    out.append(bytes.substr(0, width));
    if (bytes.size() < width) out.append(width - bytes.size(), ' ');
}

// 2790 gives "27.90"; 5 gives "0.05" because the one-digit remainder gets a leading zero.
std::string priceText(uint64_t cents) {
    std::string frac = std::to_string(cents % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    return std::to_string(cents / 100) + "." + frac;
}

// Multiplicative hash: the top bits of the product pick the slot. With a capacity of 32768 the
// shift is 49, so the slot falls in 0..32767.
uint64_t slotOf(uint64_t code, int shift) { return (code * 0x9E3779B97F4A7C15ULL) >> shift; }

}  // namespace

CodeColumns codeColumnsFor(const SetupTable& SETUP0) {
    return SETUP0.is(S0::CODE_WITHOUT_CHECK_DIGIT) ? CodeColumns::First12 : CodeColumns::All13;
}

std::optional<uint64_t> codeValueOf(std::string_view text) { return digitsValue(text); }

// ---- loading

void ProductBase::clear() {
    // Capacity is released as well as size, so a base that shrinks frees its memory. Matches from
    // before hold a pointer into next13_/next12_ and must not be used after clear or a reload.
    bytes_.clear();
    bytes_.shrink_to_fit();
    headerOffset_ = headerLength_ = 0;
    hasHeader_ = false;
    for (auto* v : {&offsets_, &lengths_}) { v->clear(); v->shrink_to_fit(); }
    for (auto* v : {&code13_, &code12_}) { v->clear(); v->shrink_to_fit(); }
    for (auto* v : {&next13_, &next12_, &slots13_, &slots12_, &inStore_}) { v->clear(); v->shrink_to_fit(); }
}

ProductBaseLoad ProductBase::load(std::string_view path) {
    auto bytes = plat::files::readBytes(path);
    // An unreadable file leaves an empty base and a default result with opened false.
    if (!bytes) {
        clear();
        return {};
    }
    return loadBytes(std::move(*bytes));
}

ProductBaseLoad ProductBase::loadBytes(std::string bytes) {
    clear();
    bytes_ = std::move(bytes);
    ProductBaseLoad result;
    result.opened = true;

    // For example, 2,560,000 bytes reserve 20,016 entries in each vector.
    const size_t estimate = bytes_.size() / 128 + 16;  // records are 255 columns; unused capacity is never touched
    offsets_.reserve(estimate);
    lengths_.reserve(estimate);
    code13_.reserve(estimate);
    code12_.reserve(estimate);

    bool firstLine = true;
    forEachLine(bytes_, [&](std::string_view line, size_t start) {
        if (firstLine) {
            firstLine = false;
            // Only the first line can be a header. A blank or short first line fails plainRecord
            // and becomes the header; a product line falls through and is loaded as row 1.
            if (!plainRecord(line)) {
                hasHeader_ = result.headerFound = true;
                headerOffset_ = start;
                headerLength_ = line.size();
                return;
            }
        }
        if (blankLine(line)) return;
        const auto code = digitsValue(fieldBytes(line, layout::CODE));
        // The code and price must parse strictly (blanks around allowed); a line under 23 bytes,
        // or either field holding other characters, is counted and skipped.
        if (line.size() < kMinRecordLength || !code || !digitsValue(fieldBytes(line, layout::PRICE))) {
            ++result.badRecords;
            return;
        }
        offsets_.push_back(start);
        lengths_.push_back(line.size());
        code13_.push_back(*code);
        code12_.push_back(leadingValue(fieldBytes(line, layout::CODE_12)));
        // offsets_.size() right after the push is the new row's 1-based number. A leading blank
        // before the '2' keeps the row out of the index.
        if (line[0] == '2') inStore_.push_back(ProductRow(offsets_.size()));
    });

    // Indexes are built only after all rows are read, so the table size is known.
    buildIndex(code13_, slots13_, next13_);
    buildIndex(code12_, slots12_, next12_);
    result.products = rows();
    return result;
}

void ProductBase::buildIndex(const std::vector<uint64_t>& codes, std::vector<ProductRow>& slots, std::vector<ProductRow>& next) const {
    // At least twice the rows, rounded up to a power of two with a minimum of 16: 10,000 rows give
    // 32,768 slots. Keeping the table at most half full guarantees a free slot for probing.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, codes.size() * 2));
    slots.assign(capacity, 0);
    next.assign(codes.size(), 0);
    const int shift = 64 - std::countr_zero(capacity);
    const uint64_t mask = capacity - 1;
    // From the last row to the first, each row goes in front of its code's chain: the chains
    // end up in file order.
    for (ProductRow row = ProductRow(codes.size()); row > 0; --row) {
        // Linear probing stops at a free slot or at the slot already holding this code. The row
        // becomes the chain head: if rows 3 and 7 share a code, row 7 is placed first, then row 3
        // with next = 7, giving the chain 3 → 7.
        const uint64_t code = codes[size_t(row - 1)];
        uint64_t s = slotOf(code, shift);
        while (slots[s] != 0 && codes[size_t(slots[s] - 1)] != code) s = (s + 1) & mask;
        next[size_t(row - 1)] = slots[s];
        slots[s] = row;
    }
}

ProductRow ProductBase::lookup(const std::vector<uint64_t>& codes, const std::vector<ProductRow>& slots, uint64_t code) const {
    // Before any load the table is empty; without this check the mask would wrap.
    if (slots.empty()) return 0;
    const int shift = 64 - std::countr_zero(slots.size());
    const uint64_t mask = slots.size() - 1;
    // The loop always ends because a half-full table has a free slot.
    for (uint64_t s = slotOf(code, shift);; s = (s + 1) & mask) {
        const ProductRow row = slots[s];
        if (row == 0 || codes[size_t(row - 1)] == code) return row;
    }
}

// ---- reading

std::string ProductBase::header() const {
    return hasHeader_ ? decodeRecordText(std::string_view(bytes_).substr(headerOffset_, headerLength_)) : "";
}

std::string_view ProductBase::lineOf(ProductRow row) const {
    // Out-of-range rows give an empty view, so record() reads every field as empty.
    if (row < 1 || row > rows()) return {};
    return std::string_view(bytes_).substr(offsets_[size_t(row - 1)], lengths_[size_t(row - 1)]);
}

ProductRecord ProductBase::record(ProductRow row) const { return ProductRecord(lineOf(row)); }

ProductRow ProductBase::Matches::count() const {
    ProductRow n = 0;
    for (auto it = begin(); it != end(); ++it) ++n;
    return n;
}

ProductBase::Matches ProductBase::find(uint64_t code, CodeColumns columns) const {
    // A code typed without its check digit, e.g. 789100000001, matches a record whose columns 1-12
    // read 789100000001, whatever its 13th digit.
    if (columns == CodeColumns::First12) return Matches(next12_.data(), lookup(code12_, slots12_, code));
    return Matches(next13_.data(), lookup(code13_, slots13_, code));
}

void ProductBase::cellBytes(ProductRow row, int col, std::string& out, size_t limit) const {
    out.clear();
    const std::string_view line = lineOf(row);
    // An out-of-range row leaves out empty, so every column is "".
    if (line.empty()) return;
    auto field = [&](RecordField f) { return fieldBytes(line, f).substr(0, limit); };
    switch (col) {
    case 1: {
        const uint64_t cents = leadingValue(fieldBytes(line, layout::PRICE));
        std::string_view description = fieldBytes(line, layout::LIST_DESCRIPTION);
        // A priced product's description is trimmed; an unpriced one keeps its blanks but is
        // upper-cased, so the flag at the end and the text case both mark it.
        if (cents > 0) {
            while (!description.empty() && trimmedByte(description.front())) description.remove_prefix(1);
            while (!description.empty() && trimmedByte(description.back())) description.remove_suffix(1);
            appendPadded(out, description, kDisplayDescription);
        } else {
            appendPadded(out, description, kDisplayDescription);
            for (char& c : out) c = char(upperCp1252(static_cast<unsigned char>(c)));
        }
        // Once the description reaches limit, the price and other parts are not built; findPrefix
        // passes the typed length here.
        if (out.size() >= limit) return;
        const std::string price = priceText(cents);
        out += ' ';
        // Right-aligns within 10 columns: "27.90" gets 5 leading blanks.
        if (price.size() < 10) out.append(10 - price.size(), ' ');
        out += price;
        out += ' ';
        appendPadded(out, fieldBytes(line, layout::UNIT), size_t(layout::UNIT.width));
        out += ' ';
        appendPadded(out, fieldBytes(line, layout::COMPLEMENT), size_t(layout::COMPLEMENT.width));
        out += ' ';
        appendPadded(out, fieldBytes(line, layout::CODE), size_t(layout::CODE.width));
        out += ' ';
        out += cents > 0 ? '1' : '0';
        return;
    }
    case 2: out.assign(field(layout::SECOND_CODE)); return;
    case 3: out.assign(field(layout::LIST_FLAG_1)); return;
    case 4: out.assign(field(layout::LIST_FLAG_2)); return;
    case 5: out.assign(field(layout::TAX_CODE)); return;
    // Column 6 is the whole record line, cut to limit.
    case 6: out.assign(line.substr(0, limit)); return;
    default: return;
    }
}

std::string ProductBase::ListView::cell(ProductRow row, int col) const {
    std::string bytes;
    // Built without a limit, then unprintable bytes become "?" and the rest is converted to UTF-8.
    base_.cellBytes(row, col, bytes);
    return decodeRecordText(bytes);
}

ProductRow ProductBase::findPrefix(int col, std::string_view text, ProductRow from) const {
    // The typed text is converted to Windows-1252 so it can be compared byte by byte with the list
    // cell, which is upper-cased and its unprintable bytes shown as "?". "ARR" thus finds a cell
    // starting "Arroz".
    const std::string wanted = plat::utf8ToCp1252(text);
    if (wanted.empty() || col < 1 || col > ListView::maxCols()) return 0;
    std::string cell;
    // A from below 1 starts at row 1; the search is a linear scan to the last row.
    for (ProductRow row = std::max<ProductRow>(from, 1); row <= rows(); ++row) {
        cellBytes(row, col, cell, wanted.size());
        // A cell shorter than the typed text cannot match and is passed over.
        if (cell.size() < wanted.size()) continue;
        size_t i = 0;
        while (i < wanted.size() &&
               upperCp1252(shownByte(static_cast<unsigned char>(cell[i]))) == static_cast<unsigned char>(wanted[i]))
            ++i;
        if (i == wanted.size()) return row;
    }
    return 0;
}

// ---- in-store code index

std::string ProductBase::InStoreView::cell(ProductRow row, int col) const {
    if (row < 1 || row > maxRows()) return "";
    const ProductRow listRow = base_.inStore_[size_t(row - 1)];
    // Column 1 is the record's 13-byte code decoded; column 2 is the list row as decimal text.
    if (col == 1) return decodeRecordText(fieldBytes(base_.lineOf(listRow), layout::CODE));
    if (col == 2) return std::to_string(listRow);
    return "";
}

ProductRow ProductBase::InStoreView::find(std::string_view text) const {
    // A code text equal to the field is digits with blanks around: the field's number, then the
    // exact text among the products of that number.
    const auto value = codeValueOf(text);
    // The text itself must begin with '2'; a leading blank fails here although codeValueOf would
    // accept it.
    if (!value || text.empty() || text.front() != '2') return 0;
    for (ProductRow row : base_.find(*value)) {
        // Every product with that number is checked, not only in-store ones. Since the field is at
        // most 13 bytes, only a 13-character text equal to it matches.
        if (fieldBytes(base_.lineOf(row), layout::CODE) == text) return row;
    }
    return 0;
}

}  // namespace till
