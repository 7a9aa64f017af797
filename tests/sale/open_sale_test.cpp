// The open sale's own operations: numbers, removal marks, the total discount and its undoing,
// and the sale read back from a recovery copy.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "product_fixture.h"
#include "sale/item_lines.h"
#include "sale/open_sale.h"
#include "sale/product_base.h"

using namespace till;
using plat::Amount;

namespace {

Amount a(const char* text) { return *Amount::parse(text); }

SaleItem priced(const char* total) {
    SaleItem item;
    item.quantity = Amount::fromInt(1);
    item.unitPrice = item.grossTotal = item.total = a(total);
    return item;
}

}  // namespace

TEST(OpenSale, NumbersTotalsAndRemovalMarks) {
    OpenSale sale;
    sale.open(12, "04/03/2026 10:00:00");
    sale.registerItem(priced("1.005"), {"a"});
    sale.registerItem(priced("2"), {"b"});
    sale.registerItem(priced("3"), {"c"});
    EXPECT_EQ(sale.coupon(), 12);
    EXPECT_EQ(sale.itemCount(), 3);
    EXPECT_EQ(sale.total(), a("6"));  // each sum cut to the cent
    struct Case {
        int64_t number;
        bool marked;
    };
    for (const Case c : {Case{2, true}, Case{2, false}, Case{0, false}, Case{4, false}})
        EXPECT_EQ(sale.markRemoved(c.number), c.marked) << c.number;
    EXPECT_EQ(sale.removedCount(), 1);
    EXPECT_EQ(sale.liveCount(), 2);
    ASSERT_EQ(sale.liveItems().size(), 2u);
    EXPECT_EQ(sale.liveItems()[1]->number, 3);
    EXPECT_TRUE(sale.item(2)->removed);
    EXPECT_EQ(sale.item(9), nullptr);
    // A new sale starts from nothing.
    sale.open(13, "");
    EXPECT_EQ(sale.itemCount(), 0);
    EXPECT_EQ(sale.removedCount(), 0);
    EXPECT_TRUE(sale.lines().empty());
}

// The approximate taxes: each live item's total at the federal plus the state rate, each item to
// the cent as the NFC-e carries it (not the rounding of the sum), removed items left out.
TEST(OpenSale, ApproximateTaxesAddTheItemsAsTheNoteCarriesThem) {
    struct Case {
        const char *total, *federal, *state, *tax;
    };
    const Case cases[] = {
        {"27.90", "4.20", "7.00", "3.12"},   // 3.1248
        {"5.49", "4.20", "7.00", "0.61"},    // 0.61488
        {"0.05", "4.20", "7.00", "0.01"},    // 0.0056
        {"0.04", "4.20", "7.00", "0"},       // 0.00448
        {"10.00", "0", "0", "0"},
        {"13.49", "15.03", "18.00", "4.46"},  // 4.455747
    };
    OpenSale sale;
    sale.open(1, "");
    Amount sum;
    for (const auto& c : cases) {
        EXPECT_EQ(approximateTaxes(a(c.total), a(c.federal), a(c.state)), a(c.tax)) << c.total;
        SaleItem item = priced(c.total);
        item.federalTaxRate = a(c.federal);
        item.stateTaxRate = a(c.state);
        sale.registerItem(item, {"x"});
        sum += a(c.tax);
    }
    EXPECT_EQ(sale.approximateTaxes(), sum);
    ASSERT_TRUE(sale.markRemoved(1));
    EXPECT_EQ(sale.approximateTaxes(), sum - a("3.12"));
}

TEST(OpenSale, ATotalDiscountIsUndoneWithItsLinesOnly) {
    OpenSale sale;
    sale.open(1, "");
    sale.addLines({"header"});
    sale.registerItem(priced("10"), {"item", "qty"});
    EXPECT_FALSE(sale.undoTotalDiscount());
    sale.applyTotalDiscount(a("1.50"), {"=====", "SUBTOTAL", "DESCONTO", "TOTAL"});
    EXPECT_EQ(sale.total(), a("8.50"));
    EXPECT_EQ(sale.totalDiscount(), a("1.50"));
    EXPECT_TRUE(sale.undoTotalDiscount());
    EXPECT_EQ(sale.total(), a("10"));
    EXPECT_EQ(sale.totalDiscount(), Amount{});
    EXPECT_EQ(sale.lines(), (std::vector<std::string>{"header", "item", "qty"}));
}

// A copy read back: its lines, count, total and tax accumulator as they stand, the items its
// lines show; the number and start taken before stay.
TEST(OpenSale, RestoredFromItsRecoveryCopy) {
    OpenSale sale;
    sale.open(7, "04/03/2026 10:00:00");
    const std::vector<std::string> lines = {
        "HEADER",
        itemLine(1, "7891910588138", "ARROZ", "07", a("3.12")),
        quantityLineWithPackage(a("1"), a("27.90"), a("27.90"), {}),
        "   AC:ACUMULADOR 0123456789XYZ",
        itemLine(2, "0000000001014", "BANANA NANICA KG", "FF", {}),
        quantityLineWithPackage(a("2"), a("5.99"), a("11.98"), {}),
        moneyDiscountLine(a("1.5"), a("10.48")),
        "0003 not an item line",
    };
    sale.restore({lines, 2, a("38.38"), a("1.95")});
    EXPECT_EQ(sale.coupon(), 7);
    EXPECT_EQ(sale.lines(), lines);
    EXPECT_EQ(sale.itemCount(), 2);
    EXPECT_EQ(sale.total(), a("38.38"));
    EXPECT_EQ(sale.taxAccumulator(), a("1.95"));
    EXPECT_EQ(sale.accumulatorText(), "ACUMULADOR 0123456");
    ASSERT_EQ(sale.items().size(), 2u);
    EXPECT_EQ(sale.items()[0].code, "7891910588138");
    EXPECT_EQ(sale.items()[0].taxCode, "07");
    EXPECT_EQ(sale.items()[1].description, "BANANA NANICA KG");
    EXPECT_EQ(sale.items()[1].total, a("10.48"));
    EXPECT_EQ(sale.items()[1].discount(), a("1.5"));
    // What the lines do not hold comes from the product base, for the products still in it.
    auto rice = product_test::product("7891910588138", "ARROZ", 2790);
    rice.unit = "PC";
    ProductBase base;
    base.loadBytes(product_test::baseFile({product_test::record(rice)}));
    sale.completeFromProducts(base);
    EXPECT_EQ(sale.items()[0].unit, "PC");
    EXPECT_EQ(sale.items()[0].ncm, "10063021");
    EXPECT_EQ(sale.items()[0].stateTaxRate, a("7"));
    EXPECT_EQ(sale.items()[1].unit, "");
    const RecoveryCopy copy = sale.recoveryCopy();
    EXPECT_EQ(recoveryCopyLines(copy.itemLines, copy.QTD_ITENS, copy.TOTAL_DA_VENDA, copy.saleTaxAccumulator),
              recoveryCopyLines(lines, 2, a("38.38"), a("1.95")));
}

// An item taken off: its line marked "EXCL" at columns 43-46 (number and code kept), the total
// lowered once; read back from the recovery copy it is still off. An item discount marks "DESC".
TEST(OpenSale, AnItemTakenOffStaysOffWhenReadBack) {
    OpenSale sale;
    sale.open(1, "");
    sale.addLines({"HEADER"});
    const std::string rice = itemLine(1, "7891910588138", "ARROZ               ", "07", a("3.12"));
    const std::string milk = itemLine(2, "7891910079810", "LEITE               ", "07", a("0.61"));
    sale.registerItem(priced("27.90"), {rice, quantityLine(a("1"), a("27.90"), a("27.90"))});
    sale.registerItem(priced("5.49"), {milk, quantityLine(a("1"), a("5.49"), a("5.49"))});
    struct Case {
        int64_t number;
        bool taken;
    };
    for (const Case c : {Case{1, true}, Case{1, false}, Case{3, false}, Case{0, false}})
        EXPECT_EQ(sale.takeOff(c.number), c.taken) << c.number;
    EXPECT_EQ(sale.total(), a("5.49"));
    EXPECT_EQ(sale.lines()[1], plat::Left(rice, 42) + "EXCL" + plat::Mid(rice, 47));
    EXPECT_EQ(itemNumberOfLine(sale.lines()[1]), 1);
    EXPECT_EQ(itemNumberOfLine(sale.lines()[2]), 0);
    EXPECT_TRUE(sale.markDiscounted(2));
    EXPECT_FALSE(sale.markDiscounted(7));
    EXPECT_EQ(plat::Mid(sale.lines()[3], 43, 4), "DESC");

    OpenSale back;
    back.restore(sale.recoveryCopy());
    EXPECT_TRUE(back.item(1)->removed);
    EXPECT_FALSE(back.item(2)->removed);
    EXPECT_EQ(back.removedCount(), 1);
    EXPECT_EQ(back.liveCount(), 1);
    EXPECT_FALSE(back.takeOff(1));
    EXPECT_EQ(back.total(), a("5.49"));
}
