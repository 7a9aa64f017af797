/*
 * Builds the text of each journal record from sale data. Item, tender and total records share
 * helpers that write tagged fields in a fixed order. Money is written "0.00" and quantities
 * "0.000", and a negative value shows its "-" right after its tag. reversalOf turns an already
 * written line back into its opposite: "062," items become "017," cancellations, "017," lines
 * become "062," items, and tender, total, employee and salesperson lines gain a leading "-" on
 * their amount. Nothing is written to disk here.
 */
#include "journal/journal_records.h"

#include <cctype>

#include "platform/text.h"

namespace till::journal {

namespace {

using plat::Amount;
using plat::Format;

std::string money(Amount v) { return Format(v, "0.00"); }
std::string quantity(Amount v) { return Format(v, "0.000"); }
// A number as plain text, without trailing zeros ("1.5", "12").
std::string plain(Amount v) { return Format(v, ""); }
std::string number(int64_t v) { return std::to_string(v); }

// Pads on the left only: "789" becomes "0000000000789", and a code of 13 or more characters is
// kept whole.
std::string code13(std::string_view code) {
    return plat::Len(code) < 13 ? std::string(13 - plat::Len(code), '0') + std::string(code) : std::string(code);
}

// The item fields shared by the sale records, up to the description: "062,#01...#08<description>".
std::string itemHead(std::string_view kind, const SaleRef& sale, const ItemSale& item, std::string_view coupon) {
    // The order of tags #01 to #08 is what reversalOf and negateAfter rely on. Unit price,
    // quantity and total carry their own sign, so a negated item prints "#02-1.50".
    return std::string(kind) + "#01" + code13(item.code) + "#02" + money(item.unitPrice) + "#03" +
           quantity(item.quantity) + "#04" + sale.time() + "#05" + sale.date() + "#06" + money(item.total) +
           "#07" + std::string(coupon) + "#08" + item.description;
}

std::string paymentRecord(std::string_view kind, const SaleRef& sale, Amount amount, std::string_view tail) {
    return std::string(kind) + "#01" + money(amount) + "#02" + sale.time() + "#03" + sale.date() + std::string(tail);
}

// Inserts "-" right after the first `tag` of the line (nothing when the tag is absent).
std::string negateAfter(std::string line, std::string_view tag) {
    // Only the first match is changed. For example, negateAfter("011#0112.00#02...", "011#01")
    // gives "011#01-12.00#02...".
    const size_t at = line.find(tag);
    if (at != std::string::npos) line.insert(at + tag.size(), "-");
    return line;
}

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Removes the "-" that starts a field value (right after "#NN" or "##NN#"); a "-" inside a
// text such as the description stays.
std::string unsignFields(std::string_view line) {
    // Example: "#02-1.50#03-2.000" becomes "#021.50#032.000", and "##10#-2" becomes "##10#2". Only
    // a "-" directly after "#" plus two digits, or after "##" plus two digits plus "#", is
    // dropped.
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '-') {
            const bool afterShortTag = i >= 3 && line[i - 3] == '#' && digit(line[i - 2]) && digit(line[i - 1]);
            const bool afterLongTag = i >= 5 && line[i - 5] == '#' && line[i - 4] == '#' && digit(line[i - 3]) &&
                                      digit(line[i - 2]) && line[i - 1] == '#';
            if (afterShortTag || afterLongTag) continue;
        }
        out += line[i];
    }
    return out;
}

}  // namespace

// Mid counts from 1 here. From "dd/mm/yyyy hh:mm:ss", characters 1-10 are the date and characters
// 12-16 are "hh:mm", with the seconds left out.
std::string SaleRef::date() const { return plat::Mid(start, 1, 10); }
std::string SaleRef::time() const { return plat::Mid(start, 12, 5); }

std::string openingRecord(std::string_view tillNumber, std::string_view series, std::string_view customerId) {
    const std::string till = plat::Trim(tillNumber);
    // Unlike the file names, the till number is written without leading zeros: "MAQ 7".
    std::string line = "MAQ " + number(till.empty() ? 1 : plat::ValInt(till));
    // The series is added only when it reads as a number above 0, so "0" or an empty series leaves
    // it out.
    if (plat::ValAmount(series) > Amount()) line += " - SÉRIE: " + plat::Trim(series);
    return line + "#" + std::string(customerId);
}

std::string itemSaleRecord(const SaleRef& sale, const ItemSale& item) {
    // The coupon is written twice: as six digits after "#07" and as a plain number after
    // NUM_CUPOM=. Coupon 42 gives "#07000042" and "NUM_CUPOM=42".
    std::string line = itemHead("062,", sale, item, Format(sale.coupon, "000000")) + "##10#" +
                       plain(item.packageQuantity) + "##11#NUM_CUPOM=" + number(sale.coupon) + "##12#";
    // The package quantity appears again under ##13# only when the product has a package factor
    // above 0.
    if (item.packageQuantity > Amount()) line += "##13#" + plain(item.packageQuantity) + "##14#";
    if (item.secondPrice) line += "#15" + money(*item.secondPrice);
    return line;
}

std::string scaleLabelItemRecord(const SaleRef& sale, const ItemSale& item) {
    // A label of 0 or less is written with quantity 0 and uses the short "#09NUM_CUPOM=" form in
    // place of "##10#".
    if (item.quantity <= Amount()) {  // a label of amount 0
        ItemSale zero = item;
        zero.quantity = Amount();
        return itemHead("062,", sale, zero, "") + "#09NUM_CUPOM=" + number(sale.coupon) + "##12#";
    }
    // Here the package figure runs straight into "NUM_CUPOM=", with no "##11#" tag between them.
    return itemHead("062,", sale, item, "") + "##10#" + plain(item.packageQuantity) + "NUM_CUPOM=" +
           number(sale.coupon) + "##12#";
}

std::string itemCancellationRecord(const SaleRef& sale, const ItemSale& item) {
    ItemSale negated = item;
    // The three amounts are negated on a copy, so the formatting helpers print the "-" themselves.
    // The caller passes positive amounts.
    negated.unitPrice = -item.unitPrice;
    negated.quantity = -item.quantity;
    negated.total = -item.total;
    // The coupon after "#07" has five digits here, against six in the sale record, and "#10"
    // repeats the negated quantity.
    return itemHead("017,", sale, negated, Format(sale.coupon, "00000")) + "#09NUM_CUPOM=" + number(sale.coupon) +
           "#10" + quantity(-item.quantity);
}

std::string discountRecord(Amount discount, int64_t coupon) {
    return "DESCONTO " + money(discount) + " NUM_CUPOM=" + number(coupon);
}

std::string bagDiscountRecord(Amount discount, int64_t coupon) {
    return "DESCONTO SACOLA " + money(discount) + " NUM_CUPOM=" + number(coupon);
}

std::string tenderRecord(const SaleRef& sale, Amount amount, std::string_view tender, std::string_view operatorCode) {
    return paymentRecord("011", sale, amount, "#MP" + std::string(tender) + "#OPERADOR:" + std::string(operatorCode));
}

std::string changeRecord(const SaleRef& sale, Amount change, std::string_view operatorCode) {
    return tenderRecord(sale, change, "TROCO", operatorCode);
}

std::string totalRecord(const SaleRef& sale, Amount total, std::string_view operatorCode) {
    // The tender record is reused and its first three characters, "011", are replaced by "099".
    // The "#MPTOTAL_CUPOM" part stays.
    return tenderRecord(sale, total, "TOTAL_CUPOM", operatorCode).replace(0, 3, "099");
}

std::string salespersonRecord(const SaleRef& sale, Amount total, int64_t code, std::string_view name) {
    // The two-digit code is followed directly by the name, with no separator: code 3 with name
    // "ANA" gives "03ANA".
    return paymentRecord("100", sale, total, "#VENDEDOR/GARCON:" + Format(code, "00") + std::string(name));
}

std::string employeeSaleRecord(const EmployeeSale& s) {
    // This record has no time field: it goes from "#01" straight to "#03".
    return "101#01" + money(s.total) + "#03" + s.date + "#NUM.CUPOM:" + Format(s.coupon, "000000") +
           "#NUM.FUNC.:" + Format(s.number, "00000") + "#NOME FUNC.:" + s.name;
}

std::string endOfSaleRecord(const plat::DateTime& today) { return "CLIENTE" + Format(today, "dd/mm/yyyy"); }

CashMovement withdrawal(Amount amount) { return {"SA:", "SANGRIA:", amount}; }
CashMovement supply(Amount amount) { return {"SU:", "SUPRIMENTO:", amount}; }
CashMovement drawerOpenedAuthorised(std::string_view supervisor, Amount amount) {
    return {"ABRIU GAVETA AUTORIZADO ", "Superv. " + std::string(supervisor), amount};
}
CashMovement drawerOpenedInEmergency(Amount amount) { return {"ABRIU GAVETA NA EMERGENCIA ", "", amount}; }

std::string cashMovementRecord(const CashMovement& m, const plat::DateTime& now, std::string_view tillNumber,
                               std::string_view operatorCode) {
    const std::string till = plat::Trim(tillNumber);
    const int64_t tillValue = till.empty() ? 1 : plat::ValInt(till);
    // StripAccents runs over the whole assembled line, including the operator code and the
    // supervisor name in the label. Till 1 prints "CX:01".
    return plat::StripAccents(m.tag + Format(now, "dd/mm/yyyy hh:mm:ss") + " CX:" + Format(tillValue, "00") + " " +
                              m.label + plat::PadLeft(money(m.amount), 10) + "#OPERADOR:" + plat::Trim(operatorCode));
}

std::string reversalOf(std::string_view text, const Reversal& r) {
    const std::string line(text);
    // A cancellation becomes a sale again by dropping the signs of its field values.
    if (line.starts_with("017,")) return "062," + unsignFields(line.substr(4));
    if (line.starts_with("062,"))
        return negateAfter(negateAfter(negateAfter("017," + line.substr(4), "#02"), "#03"), "##10#");
    // Tender and change lines keep their fields and gain only a "-" on the amount.
    if (line.starts_with("011#01")) return negateAfter(line, "011#01");
    if (line.starts_with("099#"))
        return "099#01-" + plat::Mid(line, 7) + "#100 SUPERVISOR:" + r.supervisorName + "#101" +
               (r.coupon == 0 ? std::string("FALTA DE LUZ") : Format(r.coupon, "00000000"));
    if (line.starts_with("101#01")) {
        // With an employee sale given, the line is rebuilt from it rather than copied, then its
        // amount is negated.
        return negateAfter(r.employee ? employeeSaleRecord(*r.employee) : line, "101#01");
    }
    if (line.starts_with("100#01") && r.salespersonsUsed) {
        // The amount is taken as the text between "#01" and "#02", or the rest of the line when
        // "#02" is absent. Time, date and salesperson come from the Reversal, not from the line.
        const size_t end = line.find("#02");
        const std::string amount = line.substr(6, end == std::string::npos ? std::string::npos : end - 6);
        return "100#01-" + amount + "#02" + r.sale.time() + "#03" + r.sale.date() + "#VENDEDOR/GARCON:" +
               Format(r.salespersonCode, "00") + r.salespersonName;
    }
    // Any other line is copied unchanged, including salesperson lines when salespersonsUsed is
    // false.
    return line;
}

}  // namespace till::journal
