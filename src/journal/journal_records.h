#pragma once
// The records of the sale journal, one line each (UTF-8 here; Windows-1252 on disk).
//
// Most records start with a three-digit kind and carry fields introduced by tags ("#01",
// "##10#"), each value running to the next tag; some end with "#MP" + a name and
// "#OPERADOR:" + the operator code. Money is written "0.00", quantities "0.000", with a point;
// a leading "-" marks a reversed amount. Times ("hh:mm") and dates ("dd/mm/yyyy") come from
// the start of the sale.
//
// These functions only build the text; sale_journal.h writes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/amount.h"
#include "platform/datetime.h"

namespace till::journal {

// The sale a record belongs to, as the sale screen keeps it.
struct SaleRef {
    std::string start;   // taken when the receipt was opened: "dd/mm/yyyy hh:mm:ss"
    int64_t coupon = 0;  // the sale's receipt (NFC-e) number
    std::string date() const;  // characters 1-10 of the start
    std::string time() const;  // characters 12-16 of the start
};

// Tender names of the classic payment ("#MP" + name); a modality is written by its name,
// trimmed and upper-cased.
inline constexpr const char* kCash = "DINHEIRO";
inline constexpr const char* kCard = "CARTAO";
inline constexpr const char* kCheque = "CHEQUE";
inline constexpr const char* kTicket = "TICKET";
inline constexpr const char* kOther = "OUTROS";

// "MAQ 1 - SÉRIE: 2#<customer CPF/CNPJ>": the first record of a sale. The series part only
// when the series is a number above 0; an empty till number counts as 1.
std::string openingRecord(std::string_view tillNumber, std::string_view series, std::string_view customerId);

// One registered item.
struct ItemSale {
    std::string code;               // padded with zeros on the left to 13 characters; the caller
                                    // gives the record code when nothing was typed
    plat::Amount unitPrice;         // after the item's discount, when it has one
    plat::Amount quantity;
    plat::Amount total;
    std::string description;        // the status-line text of the item
    plat::Amount packageQuantity;   // package factor x quantity; 0 when the product has none
    std::optional<plat::Amount> secondPrice;  // written as "#15" by the ordinary registration only
};

// "062,#01<code>#02<unit>#03<qty>#04<hh:mm>#05<date>#06<total>#07<coupon 000000>#08<description>
//  ##10#<package>##11#NUM_CUPOM=<coupon>##12#[##13#<package>##14#][#15<second price>]"
std::string itemSaleRecord(const SaleRef& sale, const ItemSale& item);
// The item record of a scale label (the code is the record code, or, for a label whose
// quantity is 0 or less, the code formed from the label): no coupon after "#07", no "##11#";
// the zero-quantity form ends "#08<description>#09NUM_CUPOM=<coupon>##12#".
std::string scaleLabelItemRecord(const SaleRef& sale, const ItemSale& item);
// An item taken off the sale (amounts given positive, written negative):
// "017,#01<code>#02-<unit>#03-<qty>#04<hh:mm>#05<date>#06-<total>#07<coupon 00000>
//  #08<description>#09NUM_CUPOM=<coupon>#10-<qty>"
std::string itemCancellationRecord(const SaleRef& sale, const ItemSale& item);

std::string discountRecord(plat::Amount discount, int64_t coupon);     // "DESCONTO 1.50 NUM_CUPOM=12"
std::string bagDiscountRecord(plat::Amount discount, int64_t coupon);  // "DESCONTO SACOLA ..."

// "011#01<amount>#02<hh:mm>#03<date>#MP<tender>#OPERADOR:<operator>"
std::string tenderRecord(const SaleRef& sale, plat::Amount amount, std::string_view tender,
                         std::string_view operatorCode);
// The same with the tender "TROCO".
std::string changeRecord(const SaleRef& sale, plat::Amount change, std::string_view operatorCode);
// "099#01<total>#02<hh:mm>#03<date>#MPTOTAL_CUPOM#OPERADOR:<operator>"
std::string totalRecord(const SaleRef& sale, plat::Amount total, std::string_view operatorCode);
// "100#01<total>#02<hh:mm>#03<date>#VENDEDOR/GARCON:<code 00><name>"
std::string salespersonRecord(const SaleRef& sale, plat::Amount total, int64_t code, std::string_view name);

// A sale charged to an employee (also the six lines of CANC_FUNC.TXT, less the till).
struct EmployeeSale {
    plat::Amount total;
    std::string date;  // "dd/mm/yyyy"
    int64_t coupon = 0;
    int64_t number = 0;
    std::string name;
};
// "101#01<total>#03<date>#NUM.CUPOM:<coupon 000000>#NUM.FUNC.:<number 00000>#NOME FUNC.:<name>"
std::string employeeSaleRecord(const EmployeeSale& sale);

// "CLIENTE" + today's date: the end of every closed sale.
std::string endOfSaleRecord(const plat::DateTime& today);

// A cash movement or a drawer opening outside a sale.
struct CashMovement {
    std::string tag;     // "SA:", "SU:", "ABRIU GAVETA AUTORIZADO ", "ABRIU GAVETA NA EMERGENCIA "
    std::string label;   // "SANGRIA:", "SUPRIMENTO:", "Superv. " + supervisor, ""
    plat::Amount amount;
};
CashMovement withdrawal(plat::Amount amount);  // sangria
CashMovement supply(plat::Amount amount);      // suprimento
CashMovement drawerOpenedAuthorised(std::string_view supervisor, plat::Amount amount = {});
CashMovement drawerOpenedInEmergency(plat::Amount amount = {});
// tag + "dd/mm/yyyy hh:mm:ss" + " CX:" + till "00 " + label + amount "0.00" right-aligned in 10
// + "#OPERADOR:" + the operator code trimmed, without accents. The amount of a withdrawal
// starts at character 38, of a supply at character 41.
std::string cashMovementRecord(const CashMovement& movement, const plat::DateTime& now,
                               std::string_view tillNumber, std::string_view operatorCode);

// What the reversal of a cancelled sale needs besides its lines.
struct Reversal {
    std::string supervisorName;
    int64_t coupon = 0;                     // 0: a sale lost in a power cut ("FALTA DE LUZ")
    std::optional<EmployeeSale> employee;   // the last employee sale (CANC_FUNC.TXT)
    bool salespersonsUsed = false;          // salesperson records are reversed too
    SaleRef sale;                           // time and date of the reversed salesperson record
    int64_t salespersonCode = 0;
    std::string salespersonName;
};
// The line appended for one line of a cancelled sale: items and cancelled items swap kinds,
// amounts change sign, the total names the supervisor and the receipt; any other line is
// copied unchanged.
std::string reversalOf(std::string_view line, const Reversal& r);

}  // namespace till::journal
