// The texts a registered item leaves: item-list lines, the print-queue line, the recovery copy,
// the unit classes and the rule of an item's total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/item_lines.h"
#include "sale/recovery_copy.h"

using namespace till;
using plat::Amount;

namespace {

// Checks the fixed-column texts a registered item produces and the readers that parse them back.
// Item, quantity, discount and club lines are compared character for character; the print-queue
// line and the recovery copy are each written, then parsed and compared field by field. Unit codes
// are sorted into four classes, and item totals are checked as cut to the cent. The tests call
// only free functions and share no state; a() dereferences the parse result, so every literal
// given to it must parse.
Amount a(const char* text) { return *Amount::parse(text); }

}  // namespace

TEST(ItemLines, ItemAndQuantityLinesKeepTheirColumns) {
    // The code gets a dash before its last digit ("789191058813-8"), the description is cut to 20
    // characters, and the tax code follows an asterisk near the line's end.
    const std::string item = itemLine(1, "7891910588138", "ARROZ BRANCO TIPO 1 VALE", "FF", a("0"));
    EXPECT_EQ(item, "0001 789191058813-8 ARROZ BRANCO TIPO 1                               *FF      0.00");
    EXPECT_EQ(plat::Mid(item, 71, 1), "*");
    EXPECT_EQ(plat::Mid(item, 21, 20), "ARROZ BRANCO TIPO 1 ");  // cut to 20
    // A value with four decimals, 0.5487, is shown as 0.55 in the total column.
    EXPECT_EQ(itemLine(12, "0000000001014", "BANANA NANICA KG", "II", a("0.5487")),
              "0012 000000000101-4 BANANA NANICA KG                                  *II      0.55");
    // Quantity 3: seven blanks, then 3.000.
    EXPECT_EQ(quantityLineWithPackage(a("3"), a("5.49"), a("16.47"), a("0")),
              "       3.000 x 5.49                16.47          QTESP0");
    EXPECT_EQ(quantityLine(a("1.25"), a("5.99"), a("7.48")), "       1.250 x 5.99                 7.48");
    // The quantity line has the same 40-character width whatever the values are, so the columns
    // line up for any item.
    EXPECT_EQ(plat::Len(quantityLine(a("1"), a("1"), a("1"))), 40);
    EXPECT_EQ(quantityLineWithPackage(a("2"), a("62.90"), a("125.80"), a("24")),
              "       2.000 x 62.90              125.80          QTESP24");
}

TEST(ItemLines, DiscountAndClubLines) {
    // Both discount lines share one layout: a money discount shows two decimals, and a percentage
    // shows a whole number followed by "%".
    EXPECT_EQ(moneyDiscountLine(a("1.5"), a("8.48")), "      DESCONTO DE    1.50           8.48");
    EXPECT_EQ(percentDiscountLine(a("10"), a("25.11")), "      DESCONTO DE   10%            25.11");
    // The club registration writes a money discount as the last four characters of "0000" + it.
    EXPECT_EQ(clubMoneyDiscountLine(a("5"), a("22.90")), "      DESCONTO DE    0005          22.90");
    // The club line prints the unit price exactly as it was parsed, so 25.9 stays "25.9" and is
    // not padded to two decimals.
    EXPECT_EQ(clubLine("2", a("25.9"), a("51.80")), "C DESC.          2 x 25.9          51.80                    TDESCONTO");
}

TEST(ItemLines, PrintQueueLineReadsBack) {
    // The unit " un" comes out as "UN" and the tax code "7" as " 7", which keeps the line at 59
    // characters.
    const std::string line = printQueueLine("7891910079810", "LEITE UHT INTEGRAL V", "7", " un", a("5.49"), a("1.5"));
    EXPECT_EQ(line, "7891910079810LEITE UHT INTEGRAL V 7UN5.49             1.5  ");
    EXPECT_EQ(plat::Len(line), 59);
    const PrintQueueItem item = parsePrintQueueLine(line);
    EXPECT_EQ(item.code, "7891910079810");
    EXPECT_EQ(item.description, "LEITE UHT INTEGRAL V");
    EXPECT_EQ(item.taxCode, " 7");
    EXPECT_EQ(item.unit, "UN");
    EXPECT_EQ(item.unitPrice, a("5.49"));
    EXPECT_EQ(item.quantity, a("1.5"));
}

TEST(ItemLines, UnitClasses) {
    struct Case {
        const char* unit;
        bool weighable, fractional, whole, labelRefused;
    };
    const Case cases[] = {
        {"KG", true, true, false, true},  {"kg", true, true, false, true},  {"K ", false, false, false, false},
        {"MT", false, true, false, false}, {"M.", false, true, false, false}, {"UN", false, false, true, false},
        {"U ", false, false, true, false}, {"U.", false, false, true, false}, {"PC", false, false, true, false},
        {"CX", false, false, true, false}, {"LT", false, false, false, false}, {"  ", false, false, false, false},
    };
    // Every unit is checked against all four predicates. Lowercase "kg" counts as weighable, while
    // "K " and "LT" fall into no class.
    for (const auto& c : cases) {
        EXPECT_EQ(weighableUnit(c.unit), c.weighable) << c.unit;
        EXPECT_EQ(fractionalUnit(c.unit), c.fractional) << c.unit;
        EXPECT_EQ(wholeUnit(c.unit), c.whole) << c.unit;
        EXPECT_EQ(labelQuantityRefused(c.unit), c.labelRefused) << c.unit;
    }
}

// An item's total is quantity x unit price cut (never rounded) to the cent.
TEST(ItemLines, ItemTotalIsCutToTheCent) {
    struct Case {
        const char *quantity, *price, *total;
    };
    const Case cases[] = {
        {"0.333", "9.99", "3.32"},   // 3.32667
        {"0.999", "9.99", "9.98"},   // 9.98001
        {"1.25", "5.99", "7.48"},    // 7.4875
        {"3", "5.49", "16.47"},
        {"0.005", "0.99", "0"},      // 0.00495
        {"12.34", "1", "12.34"},
        {"2.5", "0.01", "0.02"},     // 0.025
    };
    // For example, 1.25 x 5.99 = 7.4875 gives 7.48 rather than 7.49, and 0.005 x 0.99 gives 0.
    for (const auto& c : cases) EXPECT_EQ(itemTotalOf(a(c.quantity), a(c.price)), a(c.total)) << c.quantity;
    // A fractional quantity is padded to four integer digits and three decimals; a whole quantity
    // is written as a bare integer.
    EXPECT_EQ(quantityText(a("1.5")), "0001.500");
    EXPECT_EQ(quantityText(a("3")), "3");
    // 2 x 27.90 = 55.80, and 55.80 x 11.2 / 100 = 6.2496; this result keeps all four decimals
    // instead of being cut to the cent.
    EXPECT_EQ(approximateTax(a("2"), a("27.90"), a("11.2")), a("6.2496"));
}

TEST(RecoveryCopy, WrittenLinesReadBack) {
    const std::vector<std::string> items = {"0001 789191058813-8 ARROZ", "       1.000 x 27.90               27.90"};
    // The copy holds the item lines, then "FIM", then the item count, the total and the tax
    // accumulator, each written as short as it parses.
    const auto lines = recoveryCopyLines(items, 1, a("27.9"), a("1.95"));
    EXPECT_EQ(lines, (std::vector<std::string>{items[0], items[1], "FIM", "1", "27.9", "1.95"}));
    const auto copy = parseRecoveryCopy(lines);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemLines, items);
    EXPECT_EQ(copy->QTD_ITENS, 1);
    EXPECT_EQ(copy->TOTAL_DA_VENDA, a("27.90"));
    EXPECT_EQ(copy->saleTaxAccumulator, a("1.95"));
    // An empty sale still writes the marker and all three numeric fields.
    EXPECT_EQ(recoveryCopyLines({}, 0, a("0"), a("0")), (std::vector<std::string>{"FIM", "0", "0", "0"}));
}
