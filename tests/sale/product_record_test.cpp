// The record layout of BASEPDV.TXT: the fields, the product list's display text and columns,
// and what a damaged file loads as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/product_base.h"
#include "sale/product_fixture.h"

using namespace till;
using product_test::Product;
using product_test::baseFile;
using product_test::record;

namespace {

Product rice() { return Product{}; }

Product unpriced() {
    Product p;
    p.code = "7896415797306";
    p.priceCents = 0;
    p.description = " feijão carioca tipo 1 bom grão 1kg";
    p.complement = "MERCEARIA";
    return p;
}

}  // namespace

TEST(ProductRecord, FieldsOfTheLayout) {
    Product p = rice();
    p.packageThousandths = 12000;
    p.clubSavingCents = 200;
    p.clubPriceCents = 2590;
    p.special = true;
    p.maxQuantity = 5;
    p.secondPriceCents = 2650;
    const std::string line = record(p);
    ASSERT_EQ(line.size(), size_t(layout::RECORD_WIDTH));
    const ProductRecord r(line);
    EXPECT_EQ(r.code(), "7891910588138");
    EXPECT_EQ(r.codeValue(), 7891910588138u);
    EXPECT_EQ(r.priceCents(), 2790);
    EXPECT_EQ(r.price().toString(2), "27.90");
    EXPECT_EQ(r.description(), "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG");
    EXPECT_EQ(r.text(layout::ITEM_DESCRIPTION), "ARROZ BRANCO TIPO 1 ");
    EXPECT_EQ(r.unit(), "UN");
    EXPECT_EQ(r.taxCode(), "07");
    EXPECT_EQ(r.secondPrice().toString(2), "26.50");
    EXPECT_EQ(r.packageFactor().toString(3), "12.000");
    EXPECT_EQ(r.clubSaving().toString(2), "2.00");
    EXPECT_EQ(r.clubPrice().toString(2), "25.90");
    EXPECT_TRUE(r.special());
    EXPECT_EQ(r.maxQuantity(), 5);
    EXPECT_EQ(r.approxTaxRate().toString(2), "11.20");
    EXPECT_EQ(r.text(layout::NCM), "10063021");
    EXPECT_EQ(r.text(layout::CFOP), "5102");
    EXPECT_EQ(r.text(layout::CSOSN), "102");
    EXPECT_EQ(r.federalTaxRate().toString(2), "4.20");
    EXPECT_EQ(r.stateTaxRate().toString(2), "7.00");
    EXPECT_EQ(r.text(layout::SECOND_CODE), "1001          ");

    // A line that ends early reads as empty fields from there on.
    const ProductRecord cut(line.substr(0, 90));
    EXPECT_EQ(cut.text(layout::TAX_CODE), "07");
    EXPECT_EQ(cut.text(layout::NCM), "");
    EXPECT_EQ(cut.clubPrice().toString(2), "0.00");
    EXPECT_FALSE(cut.special());
}

TEST(ProductRecord, DisplayTextOfThePriceList) {
    ProductBase base;
    Product shortName = rice();
    shortName.description = "  LEITE UHT 1L";
    shortName.priceCents = 549;
    ASSERT_EQ(base.loadBytes(baseFile({record(rice()), record(unpriced()), record(shortName)})).products, 3);
    const auto list = base.GRID_LISTAGEM();

    // Description 28, blank, price right-aligned in 10, blank, unit, blank, complement 19,
    // blank, code 13, blank, priced flag: the code starts at column 64.
    const std::string priced = list.cell(1, 1);
    EXPECT_EQ(priced,
              "ARROZ BRANCO TIPO 1 VALE DOU      27.90 UN MERCEARIA           7891910588138 1");
    EXPECT_EQ(plat::Mid(priced, 64, 13), "7891910588138");
    // Without a price the description is upper-cased and not trimmed.
    EXPECT_EQ(list.cell(2, 1),
              " FEIJÃO CARIOCA TIPO 1 BOM G       0.00 UN MERCEARIA           7896415797306 0");
    // With a price it is trimmed.
    EXPECT_EQ(plat::Left(list.cell(3, 1), 30), plat::PadRight("LEITE UHT 1L", 30));

    EXPECT_EQ(list.cell(1, 2), "1001          ");
    EXPECT_EQ(list.cell(1, 3), "0");
    EXPECT_EQ(list.cell(1, 4), "0");
    EXPECT_EQ(list.cell(1, 5), "07");
    EXPECT_EQ(list.cell(1, 6), record(rice()));
    EXPECT_EQ(list.cell(0, 1), "");
    EXPECT_EQ(list.cell(4, 1), "");
    EXPECT_EQ(list.cell(1, 7), "");
}

// Damaged files load as far as they are sound: a line is a product when its code and price
// are complete and numeric; anything else is skipped and counted, and nothing crashes.
TEST(ProductRecord, DamagedFilesLoadAsFarAsSound) {
    const std::string good = record(rice());
    Product other = rice();
    other.code = "7896415797306";
    const std::string good2 = record(other);
    std::string nonDigitPrice = good;
    nonDigitPrice.replace(13, 10, "00000027,9");
    std::string letterCode = good;
    letterCode[5] = 'X';
    std::string undefinedBytes = good2;
    undefinedBytes[30] = '\x81';
    undefinedBytes[31] = '\0';
    std::string longLine = good + std::string(300, 'Z');

    struct Case {
        const char* name;
        std::string bytes;
        ProductRow products;
        int64_t bad;
        bool header;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0, 0, false},
        {"header only", baseFile({}), 0, 0, true},
        {"header without line end", product_test::kHeader, 0, 0, true},
        {"missing header", baseFile({good, good2}, ""), 2, 0, false},
        {"short lines", baseFile({good.substr(0, 22), good.substr(0, 23), "7891", good2}), 2, 2, true},
        {"non-digit price", baseFile({nonDigitPrice, good2}), 1, 1, true},
        {"letter in the code", baseFile({letterCode, good2}), 1, 1, true},
        {"bytes outside Windows-1252", baseFile({undefinedBytes}), 1, 0, true},
        {"longer than the layout", baseFile({longLine}), 1, 0, true},
        {"blank lines", baseFile({"", good, "   ", good2}), 2, 0, true},
        {"LF line ends, no final end", std::string(product_test::kHeader) + "\n" + good + "\n" + good2, 2, 0, true},
        {"binary junk", baseFile({std::string("\0\x01\xff\xfe", 4) + std::string(40, '\x9d'), good}), 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductBase base;
        const ProductBaseLoad loaded = base.loadBytes(c.bytes);
        EXPECT_TRUE(loaded.opened);
        EXPECT_EQ(loaded.products, c.products);
        EXPECT_EQ(base.rows(), c.products);
        EXPECT_EQ(loaded.badRecords, c.bad);
        EXPECT_EQ(loaded.headerFound, c.header);
        // Every loaded row reads whole, every column.
        for (ProductRow r = 1; r <= base.rows(); ++r)
            for (int col = 1; col <= 6; ++col) (void)base.GRID_LISTAGEM().cell(r, col);
    }
}

TEST(ProductRecord, UnprintableBytesShowAsQuestionMarks) {
    Product p = rice();
    std::string line = record(p);
    line[23] = '\x81';  // first character of the description
    line[24] = '\t';
    ProductBase base;
    base.loadBytes(baseFile({line}));
    EXPECT_EQ(base.record(1).description(), "??ROZ BRANCO TIPO 1 VALE DOURADO 5KG");
    EXPECT_EQ(plat::Left(base.GRID_LISTAGEM().cell(1, 1), 6), "??ROZ ");
    EXPECT_EQ(base.first(7891910588138u), 1);
}

TEST(ProductRecord, HeaderAndSecondCodeLines) {
    ProductBase base;
    base.loadBytes(baseFile({record(rice())}));
    EXPECT_EQ(base.header(), product_test::kHeader);
    // A line of code and price digits first is a product, not a header.
    base.loadBytes(baseFile({record(rice())}, ""));
    EXPECT_EQ(base.header(), "");
    EXPECT_EQ(base.rows(), 1);
}
