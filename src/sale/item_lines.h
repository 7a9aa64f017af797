#pragma once
// What a registered item leaves in text: the lines of the item list List1 (the receipt on the
// screen), the line of the print queue, and the unit classes that decide how a quantity
// may be typed. Other procedures read these lines back by position (item removal and
// discounts, the print queue, the NFC-e builder), so the columns are fixed here and nowhere else.
#include <string>
#include <string_view>

#include "platform/amount.h"

namespace till {

// Unit classes of the product record's two-character unit (columns 84-85).
// Weighable: sold by weight; weighed automatically when the scale key is off.
bool weighableUnit(std::string_view unit);
// Fractional: a quantity may have decimals, and no quantity limit applies.
bool fractionalUnit(std::string_view unit);
// Whole: a quantity with decimals is refused (unless the code is the store's decimal code).
bool wholeUnit(std::string_view unit);
// A quantity typed in front of an in-store label is refused for these units ("KG", "K", "Q").
bool labelQuantityRefused(std::string_view unit);

// Plain number text, without trailing zeros ("3", "1.5", "0").
std::string plainNumber(plat::Amount v);
// The quantity as the registration keeps its text: with decimals "0000.000", whole as plain
// text ("3", "0001.500").
std::string quantityText(plat::Amount quantity);
// The quantity has decimals.
bool hasFraction(plat::Amount quantity);

// The item line: "0001 789191058813-8 ARROZ BRANCO TIPO 1 " + 30 blanks + "*" + tax code +
// approximate tax "0.00" right-aligned in 10. `description20` is the status-line text
// left-aligned in 20.
std::string itemLine(int64_t itemNumber, std::string_view recordCode, std::string_view description20,
                     std::string_view taxCode, plat::Amount approximateTax);
// The quantity line: "  " + quantity "0.000" right-aligned in 10 + " x " + unit price "0.00"
// left-aligned in 10 + total "0.00" right-aligned in 15; the ordinary and club registrations
// append 10 blanks + "QTESP" + the package quantity.
std::string quantityLine(plat::Amount quantity, plat::Amount unitPrice, plat::Amount total);
std::string quantityLineWithPackage(plat::Amount quantity, plat::Amount unitPrice, plat::Amount total,
                                    plat::Amount packageQuantity);

// Discount lines of an item discount. The money form of the ordinary registration shows the
// discount "0.00" in 7; the club registration writes it as the last four characters of "0000"
// and the plain number, in 7. The percentage form shows the percentage in 3. All end with the
// item total after the discount "0.00" in 15.
std::string moneyDiscountLine(plat::Amount discount, plat::Amount totalAfter);
std::string clubMoneyDiscountLine(plat::Amount discount, plat::Amount totalAfter);
std::string percentDiscountLine(plat::Amount percent, plat::Amount totalAfter);
// The club line of an item sold at the club price: "C DESC. " + quantity text in 10 + " x " +
// club unit price (plain) in 7 + club total "0.00" in 12 + 20 blanks + "TDESCONTO".
std::string clubLine(std::string_view quantityText, plat::Amount clubUnitPrice, plat::Amount clubTotal);

// The approximate tax of an item: quantity x unit price x rate (percent) / 100.
plat::Amount approximateTax(plat::Amount quantity, plat::Amount unitPrice, plat::Amount ratePercent);
// The approximate taxes an item carries on the NFC-e and the receipt: its total at the federal
// rate plus its total at the state rate (both percent), the sum to the cent.
plat::Amount approximateTaxes(plat::Amount total, plat::Amount federalRatePercent, plat::Amount stateRatePercent);
// quantity x unit price cut (not rounded) to two decimals: the total of an item.
plat::Amount itemTotalOf(plat::Amount quantity, plat::Amount unitPrice);

// The print-queue line (59 characters): code 1-13, description 14-33, tax code 34-35
// (right-aligned), unit 36-37 (upper-cased and trimmed first), unit price "0.00" 38-47
// (left-aligned), quantity as plain text 48-57 (right-aligned), two blanks.
std::string printQueueLine(std::string_view recordCode, std::string_view description, std::string_view taxCode,
                           std::string_view unit, plat::Amount unitPrice, plat::Amount quantity);

struct PrintQueueItem {
    std::string code, description, taxCode, unit;
    plat::Amount unitPrice, quantity;
};
// The fields of a print-queue line; numbers read leniently (0 when unreadable).
PrintQueueItem parsePrintQueueLine(std::string_view line);

}  // namespace till
