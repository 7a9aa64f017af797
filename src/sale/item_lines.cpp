/*
 * Builds the fixed-column text a registered item leaves behind: the item and quantity lines, the
 * discount and club lines, and the print-queue line. It also classes units and works out item
 * totals and approximate taxes on Amount. Money always goes through the "0.00" mask, and plain
 * numbers go through an empty mask. printQueueLine writes the same 1-based columns that
 * parsePrintQueueLine reads, so a width changed in one must change in the other.
 */
#include "sale/item_lines.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace till {

using plat::Amount;
using plat::Format;
using plat::PadLeft;
using plat::PadRight;

namespace {

// Exact, case-sensitive equality, so callers upper-case the unit before the call.
template <size_t N>
bool oneOf(const std::string& unit, const std::array<const char*, N>& list) {
    return std::any_of(list.begin(), list.end(), [&](const char* u) { return unit == u; });
}

constexpr std::array<const char*, 5> kWeighable = {"KG", "K", "KILO", "Q", "QUILO"};
constexpr std::array<const char*, 9> kFractional = {"KG", "K", "KILO", "Q", "QUILO", "M", "M.", "MT", "METRO"};
constexpr std::array<const char*, 7> kWhole = {"U.", "U", "UN", "PC", "CX", "FD", "SC"};
// Every entry here is also in kWeighable.
constexpr std::array<const char*, 3> kLabelRefused = {"KG", "K", "Q"};

std::string money(Amount v) { return Format(v, "0.00"); }

}  // namespace

// The weighable and fractional lists compare the two characters as they stand (upper-cased):
// only their two-letter entries can match. The whole list is compared trimmed.
bool weighableUnit(std::string_view unit) { return oneOf(plat::UCase(unit), kWeighable); }
bool fractionalUnit(std::string_view unit) { return oneOf(plat::UCase(unit), kFractional); }
bool wholeUnit(std::string_view unit) { return oneOf(plat::Trim(plat::UCase(unit)), kWhole); }
bool labelQuantityRefused(std::string_view unit) { return oneOf(plat::UCase(unit), kLabelRefused); }

std::string plainNumber(Amount v) { return Format(v, ""); }

// Truncates to whole units and compares: 1.5 becomes 1, which differs, so true; 3.000 becomes 3,
// which is equal, so false.
bool hasFraction(Amount quantity) { return quantity.truncated(0) != quantity; }

std::string quantityText(Amount quantity) {
    // Example: 1.5 gives "0001.500", and 3 gives "3".
    return hasFraction(quantity) ? Format(quantity, "0000.000") : plainNumber(quantity);
}

std::string itemLine(int64_t itemNumber, std::string_view recordCode, std::string_view description20,
                     std::string_view taxCode, Amount approximateTax) {
    // The 13th character of the record code is split off after a hyphen: "7891910588138" becomes
    // "789191058813-8".
    return Format(itemNumber, "0000") + " " + plat::Left(recordCode, 12) + "-" + plat::Mid(recordCode, 13, 1) + " " +
           PadRight(description20, 20) + plat::Space(30) + "*" + plat::Trim(taxCode) +
           PadLeft(money(approximateTax), 10);
}

std::string quantityLine(Amount quantity, Amount unitPrice, Amount total) {
    // Example: quantity 2, price 3.5, total 7 give "  " + "     2.000" + " x " + "3.50      " + "
    // 7.00".
    return "  " + PadLeft(Format(quantity, "0.000"), 10) + " x " + PadRight(money(unitPrice), 10) +
           PadLeft(money(total), 15);
}

std::string quantityLineWithPackage(Amount quantity, Amount unitPrice, Amount total, Amount packageQuantity) {
    return quantityLine(quantity, unitPrice, total) + plat::Space(10) + "QTESP" + plat::Trim(plainNumber(packageQuantity));
}

std::string moneyDiscountLine(Amount discount, Amount totalAfter) {
    return "      DESCONTO DE " + PadLeft(money(discount), 7) + PadLeft(money(totalAfter), 15);
}

std::string clubMoneyDiscountLine(Amount discount, Amount totalAfter) {
    // Example: a discount of 5 gives "00005", whose last four characters are "0005". A discount of
    // 12.75 gives "000012.75", whose last four are "2.75".
    return "      DESCONTO DE " + PadLeft(plat::Right("0000" + plainNumber(discount), 4), 7) +
           PadLeft(money(totalAfter), 15);
}

std::string percentDiscountLine(Amount percent, Amount totalAfter) {
    return "      DESCONTO DE  " + PadLeft(plainNumber(percent), 3) + "%  " + PadLeft(money(totalAfter), 15);
}

std::string clubLine(std::string_view quantityText, Amount clubUnitPrice, Amount clubTotal) {
    return "C DESC. " + PadLeft(quantityText, 10) + " x " + PadRight(plainNumber(clubUnitPrice), 7) +
           PadLeft(money(clubTotal), 12) + plat::Space(20) + "TDESCONTO";
}

Amount approximateTax(Amount quantity, Amount unitPrice, Amount ratePercent) {
    // Nothing is rounded here, unlike approximateTaxes: 2 x 3.50 x 10 / 100 = 0.70.
    return quantity * unitPrice * ratePercent / Amount::fromInt(100);
}

Amount approximateTaxes(Amount total, Amount federalRatePercent, Amount stateRatePercent) {
    const Amount hundred = Amount::fromInt(100);
    // The two parts are summed unrounded and rounded once: a total of 10.00 at 4.2% and 1.05%
    // gives 0.42 + 0.105 = 0.525, and only that sum is rounded.
    return (total * federalRatePercent / hundred + total * stateRatePercent / hundred).rounded(2);
}

// Example: 1.255 x 3.99 = 5.00745, which is cut to 5.00.
Amount itemTotalOf(Amount quantity, Amount unitPrice) { return (quantity * unitPrice).truncated(2); }

std::string printQueueLine(std::string_view recordCode, std::string_view description, std::string_view taxCode,
                           std::string_view unit, Amount unitPrice, Amount quantity) {
    // Widths 13 + 20 + 2 + 2 + 10 + 10 + 2 make the 59 characters that parsePrintQueueLine
    // expects.
    return PadRight(recordCode, 13) + PadRight(description, 20) + PadLeft(taxCode, 2) +
           PadRight(plat::Trim(plat::UCase(unit)), 2) + PadRight(money(unitPrice), 10) +
           PadLeft(plainNumber(quantity), 10) + "  ";
}

PrintQueueItem parsePrintQueueLine(std::string_view line) {
    PrintQueueItem item;
    // The fields keep their padding: the description stays padded to 20 and a one-character tax
    // code keeps its leading blank.
    item.code = plat::Mid(line, 1, 13);
    item.description = plat::Mid(line, 14, 20);
    item.taxCode = plat::Mid(line, 34, 2);
    item.unit = plat::Mid(line, 36, 2);
    item.unitPrice = plat::ValAmount(plat::Mid(line, 38, 10));
    item.quantity = plat::ValAmount(plat::Mid(line, 48, 10));
    return item;
}

}  // namespace till
