/*
 * Keeps one open sale as parallel records: the receipt text in lines_, mirrored row for row into
 * an optional list view, and the parsed items with their count, removed numbers and running
 * totals. Registering, removing, marking and discounting change both items and lines, so the
 * view's rows must stay index-aligned with lines_. open and restore reset everything except the
 * view and the customer; restore also keeps the sale reference. restore rebuilds the items by
 * parsing item lines at fixed 1-based character columns, and completeFromProducts then fills in
 * the fields those lines lack.
 */
#include "sale/open_sale.h"

#include "platform/text.h"
#include "sale/item_lines.h"
#include "sale/product_base.h"
#include "ui/control.h"

namespace till {

using plat::Amount;

namespace {

bool digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// "0001 789191058813-8 ARROZ BRANCO TIPO 1 " + 30 blanks + "*" + tax code + tax in 10
// (positions in characters: the description may hold accents).
bool isItemLine(const std::string& line) {
    // Columns are 1-based as Mid takes them. The shortest line that passes, 81 characters, holds
    // the star at 71 followed only by the ten tax characters, leaving an empty tax code.
    return plat::Len(line) >= 81 && digits(plat::Left(line, 4)) && plat::Mid(line, 5, 1) == " " &&
           plat::Mid(line, 18, 1) == "-" && plat::Mid(line, 20, 1) == " " && plat::Mid(line, 71, 1) == "*";
}

}  // namespace

// Clamped at zero, so a total above the gross total reports no discount.
Amount SaleItem::discount() const { return grossTotal > total ? grossTotal - total : Amount{}; }

std::vector<const SaleItem*> OpenSale::liveItems() const {
    std::vector<const SaleItem*> live;
    for (const auto& item : items_)
        if (!item.removed) live.push_back(&item);
    return live;
}

plat::Amount OpenSale::approximateTaxes() const {
    plat::Amount sum;
    // Each item's tax is computed from its own total and rates and then summed; removed items are
    // left out.
    for (const SaleItem* item : liveItems()) sum += till::approximateTaxes(item->total, item->federalTaxRate, item->stateTaxRate);
    return sum;
}

const SaleItem* OpenSale::item(int64_t number) const {
    // Returns the first item with that number. A restored sale may hold numbers with no item,
    // which give nullptr.
    for (const auto& item : items_)
        if (item.number == number) return &item;
    return nullptr;
}

RecoveryCopy OpenSale::recoveryCopy() const { return {lines_, itemCount_, total_, taxAccumulator_}; }

void OpenSale::show(const std::vector<std::string>& lines) {
    // Lines go to lines_ and, when a view is set, to the view in the same order, so row i is the
    // same line in both.
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    if (view_)
        for (const auto& line : lines) view_->addItem(line);
}

void OpenSale::open(int64_t coupon, std::string start) {
    ui::ListBox* view = view_;
    SaleCustomer customer = std::move(customer_);
    *this = OpenSale{};
    view_ = view;
    customer_ = std::move(customer);
    ref_.coupon = coupon;
    ref_.start = std::move(start);
    if (view_) view_->clear();
}

void OpenSale::takeMissing(int64_t coupon, const std::string& start) {
    // Fills only what is still missing, so a number or start already in memory wins.
    if (ref_.start.empty()) ref_.start = start;
    if (ref_.coupon == 0) ref_.coupon = coupon;
}

void OpenSale::addLines(const std::vector<std::string>& lines) { show(lines); }

const SaleItem& OpenSale::registerItem(SaleItem item, const std::vector<std::string>& lines) {
    // Pre-increment numbers items from 1 and never reuses a number, even after removals.
    item.number = ++itemCount_;
    item.removed = false;
    // The running total passes through truncated(2) after each addition.
    total_ = (total_ + item.total).truncated(2);
    show(lines);
    items_.push_back(std::move(item));
    return items_.back();
}

bool OpenSale::markRemoved(int64_t number) {
    // Rejects numbers outside 1..itemCount_ and, through the set's insert result, numbers already
    // removed. Every item carrying that number is then flagged.
    if (number < 1 || number > itemCount_ || !removed_.insert(number).second) return false;
    for (auto& item : items_)
        if (item.number == number) item.removed = true;
    return true;
}

bool OpenSale::takeOff(int64_t number) {
    // The item is looked up before marking. With no item of that number the removal still counts,
    // but the total stays unchanged.
    const SaleItem* taken = item(number);
    if (!markRemoved(number)) return false;
    markLine(number, kRemovedMark);
    if (taken) total_ = (total_ - taken->total).truncated(2);
    return true;
}

bool OpenSale::markDiscounted(int64_t number) { return markLine(number, kDiscountedMark); }

bool OpenSale::markLine(int64_t number, const char* mark) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string& line = lines_[i];
        if (itemNumberOfLine(line) != number) continue;
        // Keeps the first 42 characters, writes the four-character mark over columns 43-46 and
        // keeps the rest from 47. Only the first line carrying the number is changed.
        const std::string marked = plat::Left(line, 42) + mark + plat::Mid(line, 47);
        // The view row is replaced only when it still holds the same old text at the same index.
        if (view_ && i < size_t(view_->listCount()) && view_->item(int(i)) == line) view_->setItem(int(i), marked);
        line = marked;
        return true;
    }
    return false;
}

void OpenSale::applyTotalDiscount(Amount amount, const std::vector<std::string>& lines) {
    show(lines);
    // The count is kept so undoTotalDiscount knows how many trailing lines to drop. Here the total
    // is lowered without truncation.
    discountLines_ = lines.size();
    total_ = total_ - amount;
    totalDiscount_ = amount;
}

bool OpenSale::undoTotalDiscount() {
    if (totalDiscount_ == Amount{}) return false;
    // The lines the discount added are the last of the receipt.
    for (size_t i = 0; i < discountLines_ && !lines_.empty(); ++i) {
        // Each pass drops one line from lines_ and the view's last row, stopping early if lines_
        // runs out.
        lines_.pop_back();
        if (view_ && view_->listCount() > 0) view_->removeItem(view_->listCount() - 1);
    }
    // Adds the discount back and clears it, so a second call returns false.
    total_ += totalDiscount_;
    totalDiscount_ = {};
    discountLines_ = 0;
    return true;
}

void OpenSale::pay(std::vector<SaleTender> tenders, Amount change) {
    tenders_ = std::move(tenders);
    change_ = change;
}

void OpenSale::restore(const RecoveryCopy& copy) {
    const journal::SaleRef ref = ref_;
    ui::ListBox* view = view_;
    SaleCustomer customer = std::move(customer_);
    *this = OpenSale{};
    view_ = view;
    ref_ = ref;
    customer_ = std::move(customer);
    if (view_) view_->clear();
    show(copy.itemLines);
    // When several accumulator lines exist, the 18 characters from column 7 of the last one
    // remain.
    for (const auto& line : copy.itemLines)
        if (plat::Left(line, 6) == "   AC:") accumulatorText_ = plat::Mid(line, 7, 18);
    // Items come from parsing the copy's lines, so the fields those lines lack stay at their
    // defaults until completeFromProducts runs.
    items_ = itemsOfLines(copy.itemLines);
    for (const auto& item : items_)
        if (item.removed) removed_.insert(item.number);
    // The count comes from the copy, not from items_. It may exceed the parsed items, and those
    // extra numbers stay taken.
    itemCount_ = copy.QTD_ITENS;
    total_ = copy.TOTAL_DA_VENDA;
    taxAccumulator_ = copy.saleTaxAccumulator;
}

void SaleItem::takeRecordFields(const ProductRecord& record) {
    unit = record.unit();
    secondPrice = record.secondPrice();
    taxCode = record.taxCode();
    ncm = record.trimmed(layout::NCM);
    cfop = record.trimmed(layout::CFOP);
    csosn = record.trimmed(layout::CSOSN);
    origin = record.trimmed(layout::ORIGIN);
    approxTaxRate = record.approxTaxRate();
    federalTaxRate = record.federalTaxRate();
    stateTaxRate = record.stateTaxRate();
}

void OpenSale::completeFromProducts(const ProductBase& base) {
    for (auto& item : items_) {
        // A code that does not read as a positive number searches with 0. The found record must
        // match the item's code text exactly; otherwise the item is skipped.
        const ProductRow row = base.first(plat::ValInt(item.code) > 0 ? uint64_t(plat::ValInt(item.code)) : 0);
        if (row == 0 || base.record(row).code() != item.code) continue;
        item.takeRecordFields(base.record(row));
    }
}

void OpenSale::endCustomer() {
    // Only the club flag outlives the reset.
    const bool club = customer_.club;
    customer_ = SaleCustomer{};
    customer_.club = club;
}

void OpenSale::clearLines() {
    lines_.clear();
    if (view_) view_->clear();
}

// Any line that fails isItemLine gives 0, which no registered item has, since numbering starts at
// 1.
int64_t itemNumberOfLine(const std::string& line) { return isItemLine(line) ? plat::ValInt(plat::Left(line, 4)) : 0; }

std::vector<SaleItem> itemsOfLines(const std::vector<std::string>& lines) {
    std::vector<SaleItem> items;
    // Stopping at i + 1 < size skips a final item line that has no quantity line after it.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!isItemLine(line)) continue;
        SaleItem item;
        item.number = plat::ValInt(plat::Left(line, 4));
        item.removed = plat::Mid(line, 43, 4) == kRemovedMark;
        // The 13-character code joins the 12 characters at column 6 with the check digit at 19,
        // skipping the hyphen at 18.
        item.code = plat::Mid(line, 6, 12) + plat::Mid(line, 19, 1);
        item.description = plat::Trim(plat::Mid(line, 21, 20));
        // The tax code lies between the star at 71 and the last ten characters: an 83-character
        // line gives Mid(72, 2).
        item.taxCode = plat::Trim(plat::Mid(line, 72, plat::Len(line) - 71 - 10));
        const std::string& quantityLine = lines[i + 1];
        item.quantity = plat::ValAmount(plat::Mid(quantityLine, 3, 10));
        item.unitPrice = item.regularPrice = plat::ValAmount(plat::Mid(quantityLine, 16, 10));
        item.grossTotal = item.total = plat::ValAmount(plat::Mid(quantityLine, 26, 15));
        // A third line, when present, may overwrite the total: a discount line supplies its last
        // 15 characters, and a club line supplies its club unit price and total.
        if (i + 2 < lines.size()) {
            const std::string& next = lines[i + 2];
            if (plat::Left(next, 17) == "      DESCONTO DE") {
                item.total = plat::ValAmount(plat::Right(next, 15));
                item.discounted = true;
            } else if (plat::Left(next, 8) == "C DESC. ") {
                // The club line: the club unit price in 7 after " x ", the club total in 12.
                item.unitPrice = plat::ValAmount(plat::Mid(next, 22, 7));
                item.total = plat::ValAmount(plat::Mid(next, 29, 12));
                item.clubPrice = item.discounted = true;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace till
