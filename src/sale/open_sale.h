#pragma once
// The open sale: one value that holds everything the till knows about the receipt being sold,
// owned by the sale screen (ABERTO::openSale) and changed only through the operations below.
// The item list List1 (the receipt on the screen) is a view of it: every line the sale adds
// or takes off goes to the list as well. The recovery copy TEMP.TXT, the journal's item records
// and the print queue are written from it; a recovery copy is read back into it.
//
// Readers (item removal, discounts, the NFC-e builder, the DANFE, cancellation, the readings)
// use the read API and never parse List1.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "journal/journal_records.h"
#include "platform/amount.h"
#include "sale/recovery_copy.h"

namespace ui {
class ListBox;
}

namespace till {

class ProductBase;
class ProductRecord;

// The marks an item line takes at columns 43-46: the item was removed, or got an item discount.
inline constexpr const char* kRemovedMark = "EXCL";
inline constexpr const char* kDiscountedMark = "DESC";

// One registered item.
struct SaleItem {
    int64_t number = 0;            // 1, 2, ... in registration order (the "0001" of its line)
    std::string code;              // the product record's code (13 characters)
    std::string codeTyped;         // the code as typed, which the journal keeps; "" when none
    std::string description;       // as the status line showed it ("Preço Unitário" for a typed price)
    std::string unit;              // the record's unit as it stands (2 characters)
    plat::Amount quantity;
    plat::Amount unitPrice;        // charged per unit before the item discount (the club price
                                   // when sold at it; the typed price in unit-price mode)
    plat::Amount regularPrice;     // the record's price (or the typed price)
    plat::Amount secondPrice;      // the record's second price
    plat::Amount grossTotal;       // quantity x regular price, cut to the cent (the quantity line)
    plat::Amount total;            // what the sale total grew by, after any discount
    plat::Amount packageQuantity;  // package factor x quantity; 0 when none
    bool clubPrice = false;        // sold at the club price
    bool discounted = false;       // the club price or an item discount lowered its total
    bool removed = false;          // taken off the sale (item removal)
    // Tax fields of the product record.
    std::string taxCode;           // "18", "FF", ... (record columns 86-87 as they stand)
    std::string ncm, cfop, csosn, origin;
    plat::Amount approxTaxRate;    // percent
    plat::Amount federalTaxRate, stateTaxRate;  // percent

    // Money taken off this item: the gross total less the total (0 when none).
    plat::Amount discount() const;
    // The fields of the product record: unit, second price, tax code, NCM, CFOP, CSOSN, origin
    // and the rates.
    void takeRecordFields(const ProductRecord& record);
};

// The customer of the sale, identified with "+" and a code from the customer base (before the
// first item or during the sale).
struct SaleCustomer {
    std::string code, name;     // "" when none
    bool club = false;          // a club member: club prices (SETUP0[104] not "T")
    bool identified = false;    // identified for the receipt
    bool clubDiscount = false;  // the club discount was granted
};

// One tender of the closing: journal code ("DINHEIRO", "CARTAO", ... or a modality name), the
// name printed, and the amount.
struct SaleTender {
    std::string code, name;
    plat::Amount amount;
};

class OpenSale {
public:
    // ---- Reading the sale ----------------------------------------------------------------
    // The receipt number (0 until the opening takes one) and the sale start "dd/mm/yyyy
    // hh:mm:ss" ("" until known), as the journal records carry them.
    int64_t coupon() const { return ref_.coupon; }
    const std::string& start() const { return ref_.start; }
    const journal::SaleRef& ref() const { return ref_; }
    // Every item registered, in order, removed ones included (marked).
    const std::vector<SaleItem>& items() const { return items_; }
    // The items not removed, in order.
    std::vector<const SaleItem*> liveItems() const;
    // The item of that number; nullptr when there is none.
    const SaleItem* item(int64_t number) const;
    // Item numbers given so far (the last item's number), the items removed, and the rest.
    int64_t itemCount() const { return itemCount_; }
    int64_t removedCount() const { return int64_t(removed_.size()); }
    int64_t liveCount() const { return itemCount_ - removedCount(); }
    // What the customer pays: the items' totals, each sum cut to the cent, less the total
    // discount.
    plat::Amount total() const { return total_; }
    // The total discount granted (money), 0 when none.
    plat::Amount totalDiscount() const { return totalDiscount_; }
    // The sale tax accumulator the print queue adds to, and the text of the "   AC:" line read
    // back from a recovery copy.
    plat::Amount taxAccumulator() const { return taxAccumulator_; }
    const std::string& accumulatorText() const { return accumulatorText_; }
    // The approximate taxes of the items not removed, each as the NFC-e carries it.
    plat::Amount approximateTaxes() const;
    // The tenders and change of the closing (empty until paid).
    const std::vector<SaleTender>& tenders() const { return tenders_; }
    plat::Amount change() const { return change_; }
    // The customer (kept from before the first item until the sale's end).
    const SaleCustomer& customer() const { return customer_; }
    // A club customer with a name: the club registration prices the items.
    bool clubPrices() const { return !customer_.name.empty() && customer_.club; }
    // The lines of the receipt on the screen (List1): header, items, discounts, closing.
    const std::vector<std::string>& lines() const { return lines_; }
    // The sale as its recovery copy holds it.
    RecoveryCopy recoveryCopy() const;

    // ---- Operations ----------------------------------------------------------------------
    // The list that shows the receipt (List1); nullptr for none.
    void showOn(ui::ListBox* view) { view_ = view; }
    // A new sale: number and start, everything else cleared (the list too) but the customer.
    void open(int64_t coupon, std::string start);
    // A sale continued after a restart has no number nor start in memory: each missing one is
    // taken from these.
    void takeMissing(int64_t coupon, const std::string& start);
    // Receipt lines that are no item (header, closing).
    void addLines(const std::vector<std::string>& lines);
    // Registers an item under the next number with its receipt lines (item line, quantity line,
    // discount line); the total grows by its total, cut to the cent. Returns the item as kept.
    const SaleItem& registerItem(SaleItem item, const std::vector<std::string>& lines);
    // Marks the item of that number removed; its number stays taken. False when the number was
    // never given or is removed already. (A sale read back from its copy may hold numbers whose
    // item the lines do not show: they count all the same.)
    bool markRemoved(int64_t number);
    // Takes the item of that number off the sale (item removal): marked removed as markRemoved
    // does, its item line marked "EXCL" at columns 43-46 (number and code stay readable), the
    // total lowered by the item's total. False, with nothing changed, as markRemoved.
    bool takeOff(int64_t number);
    // Marks the item line of that number "DESC" at columns 43-46 (an item discount); false when
    // the sale shows no line of that number.
    bool markDiscounted(int64_t number);
    // A total discount `amount` (money) with its receipt lines (subtotal, discount, total); the
    // total drops by it.
    void applyTotalDiscount(plat::Amount amount, const std::vector<std::string>& lines);
    // Takes a total discount back (its lines off the receipt); false when there is none.
    bool undoTotalDiscount();
    // The discount was printed with the closing: it no longer counts as pending.
    void discountClosed() { totalDiscount_ = {}; }
    // The print queue adds each item's tax term.
    void addTax(plat::Amount term) { taxAccumulator_ += term; }
    // The tenders and change of the closing.
    void pay(std::vector<SaleTender> tenders, plat::Amount change);
    // The sale read back from its recovery copy: the lines, count, total and tax accumulator,
    // and the items as their lines show them (number, code, description, tax code, quantity,
    // unit price, totals); fields the lines do not hold stay empty.
    void restore(const RecoveryCopy& copy);
    // Items read back from a copy take the fields their lines do not hold (unit, second price,
    // tax fields) from the product of their code in the base, when it is there.
    void completeFromProducts(const ProductBase& base);
    // The customer of the sale.
    void setCustomer(SaleCustomer customer) { customer_ = std::move(customer); }
    // A new identification begins: code and name forgotten.
    void forgetCustomerName() { customer_.code.clear(), customer_.name.clear(); }
    // The sale is over: code, name and the identification and discount flags forgotten.
    void endCustomer();
    // The receipt taken off the screen after the sale (the sale's values stay).
    void clearLines();

private:
    void show(const std::vector<std::string>& lines);
    // Writes `mark` over columns 43-46 of the item line of that number (the list too).
    bool markLine(int64_t number, const char* mark);

    journal::SaleRef ref_;
    std::vector<SaleItem> items_;
    int64_t itemCount_ = 0;
    std::set<int64_t> removed_;   // numbers of the items removed
    size_t discountLines_ = 0;    // receipt lines the total discount added
    plat::Amount total_, totalDiscount_, taxAccumulator_, change_;
    std::string accumulatorText_;
    std::vector<SaleTender> tenders_;
    SaleCustomer customer_;
    std::vector<std::string> lines_;
    ui::ListBox* view_ = nullptr;
};

// The items an item list holds: an item line ("0001 789191058813-8 ...*tax") followed by its
// quantity line and, when the item was discounted, its discount or club line. An item line
// marked "EXCL" at columns 43-46 is an item removed.
std::vector<SaleItem> itemsOfLines(const std::vector<std::string>& lines);
// The number of the item a receipt line is the item line of; 0 for any other line.
int64_t itemNumberOfLine(const std::string& line);

}  // namespace till
