#pragma once
// The product base in memory: the bytes of BASEPDV.TXT kept once, one row per sound record in
// file order (row 1 = the first product after the header), and two hash indexes on the record
// code: columns 1-13 and columns 1-12 read as numbers. Products sharing a code are chained in
// file order. Fields are decoded only when asked for.
//
// The hidden grids of the sale screen are views over it: GRID_LISTAGEM (the product list, six
// columns) and GRID_CHINES (the in-store code index: the products whose code begins with "2").
// Rows and codes are 64-bit: a base past 32767 rows is read whole and an in-store code on any
// row is found.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sale/product_record.h"

namespace till {

class SetupTable;

// A row of the product list, 1-based; 0 = none. 64-bit: any base fits (the original's 16-bit
// row numbers lost the products past row 32767).
using ProductRow = int64_t;

// How a typed code is compared with the record code: the whole code (columns 1-13) or,
// when SETUP0[111] is "S", its first 12 digits (codes typed without their check digit).
enum class CodeColumns { All13, First12 };
CodeColumns codeColumnsFor(const SetupTable& SETUP0);

// The value of a typed code: digits, blanks around allowed (up to 19 digits); nullopt for
// anything else.
std::optional<uint64_t> codeValueOf(std::string_view text);

// What a load found.
struct ProductBaseLoad {
    bool opened = false;       // the file could be read
    bool headerFound = false;  // the first line was a header (not a product record)
    ProductRow products = 0;   // rows loaded
    int64_t badRecords = 0;    // non-blank lines skipped: too short for code and price, or
                               // a code or price that is not a number
};

class ProductBase {
public:
    ProductBase() = default;
    ProductBase(const ProductBase&) = delete;
    ProductBase& operator=(const ProductBase&) = delete;

    // Reads the file (a till path) and rebuilds everything. A file that cannot be read leaves
    // the base empty.
    ProductBaseLoad load(std::string_view path);
    // The same on bytes already read (the base keeps them).
    ProductBaseLoad loadBytes(std::string bytes);
    void clear();

    ProductRow rows() const { return ProductRow(offsets_.size()); }
    bool empty() const { return offsets_.empty(); }
    // The header line (the base's stamp), as text; "" when the file had none.
    std::string header() const;
    // Bytes held (the file as read).
    size_t byteSize() const { return bytes_.size(); }

    // The record of a row; an empty record outside 1..rows().
    ProductRecord record(ProductRow row) const;

    // The rows whose code, read as a number, equals `code`, in file order.
    class Matches {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ProductRow;
            using difference_type = std::ptrdiff_t;
            using pointer = const ProductRow*;
            using reference = ProductRow;
            iterator() = default;
            iterator(const ProductRow* next, ProductRow row) : next_(next), row_(row) {}
            ProductRow operator*() const { return row_; }
            iterator& operator++() { row_ = next_[row_ - 1]; return *this; }
            iterator operator++(int) { iterator t = *this; ++*this; return t; }
            bool operator==(const iterator& o) const { return row_ == o.row_; }
        private:
            const ProductRow* next_ = nullptr;
            ProductRow row_ = 0;
        };
        Matches() = default;
        Matches(const ProductRow* next, ProductRow first) : next_(next), first_(first) {}
        iterator begin() const { return {next_, first_}; }
        iterator end() const { return {next_, 0}; }
        bool empty() const { return first_ == 0; }
        ProductRow first() const { return first_; }  // 0 when none
        ProductRow count() const;
    private:
        const ProductRow* next_ = nullptr;
        ProductRow first_ = 0;
    };
    Matches find(uint64_t code, CodeColumns columns = CodeColumns::All13) const;
    // The first row of `code`, 0 when none.
    ProductRow first(uint64_t code, CodeColumns columns = CodeColumns::All13) const { return find(code, columns).first(); }

    // The product list GRID_LISTAGEM: one row per product, six columns.
    //   1 display text: description (28) " " price "0.00" right-aligned in 10 " " unit (2) " "
    //     complementary text (19) " " code (13) " " "1" when priced, else "0"
    //   2 record columns 168-181, 3 column 182, 4 column 183, 5 columns 86-87, 6 the record line
    class ListView {
    public:
        explicit ListView(const ProductBase& base) : base_(base) {}
        ProductRow maxRows() const { return base_.rows(); }
        static constexpr int maxCols() { return 6; }
        // The cell as the grid would give it; "" outside the list.
        std::string cell(ProductRow row, int col) const;
    private:
        const ProductBase& base_;
    };
    ListView GRID_LISTAGEM() const { return ListView(*this); }

    // The in-store code index GRID_CHINES: one row per product whose code begins with "2", in
    // file order; column 1 the 13-character code text, column 2 its product-list row.
    class InStoreView {
    public:
        explicit InStoreView(const ProductBase& base) : base_(base) {}
        ProductRow maxRows() const { return ProductRow(base_.inStore_.size()); }
        std::string cell(ProductRow row, int col) const;
        // The product-list row of the first index row whose code text equals `text` exactly,
        // 0 when none.
        ProductRow find(std::string_view text) const;
    private:
        const ProductBase& base_;
    };
    InStoreView GRID_CHINES() const { return InStoreView(*this); }

    // The browser's search: the first row from `from` on whose product-list cell in column
    // `col`, upper-cased and cut to the length of `text`, equals `text` (compared as it is
    // typed: the list side only is upper-cased). 0 when none, or when `text` is empty.
    ProductRow findPrefix(int col, std::string_view text, ProductRow from = 1) const;

private:
    std::string_view lineOf(ProductRow row) const;
    // The cell's bytes (Windows-1252, unprintable bytes as "?"), at least `limit` of them when
    // the cell is that long.
    void cellBytes(ProductRow row, int col, std::string& out, size_t limit = std::string::npos) const;
    void buildIndex(const std::vector<uint64_t>& codes, std::vector<ProductRow>& slots, std::vector<ProductRow>& next) const;
    ProductRow lookup(const std::vector<uint64_t>& codes, const std::vector<ProductRow>& slots, uint64_t code) const;

    std::string bytes_;                 // the file, as read
    size_t headerOffset_ = 0, headerLength_ = 0;
    bool hasHeader_ = false;
    std::vector<size_t> offsets_;       // per row: start of the line in bytes_
    std::vector<size_t> lengths_;       // per row: length without the line end
    std::vector<uint64_t> code13_;      // per row: columns 1-13 as a number
    std::vector<uint64_t> code12_;      // per row: columns 1-12 as a number
    std::vector<ProductRow> next13_, next12_;  // per row: the next row with the same code, 0 = last
    std::vector<ProductRow> slots13_, slots12_;  // open-addressing tables: first row of a code, 0 = free
    std::vector<ProductRow> inStore_;          // rows whose code begins with "2"
};

}  // namespace till
