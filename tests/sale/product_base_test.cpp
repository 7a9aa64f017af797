// Look-ups in the product base: by code (13 columns, or 12 when codes are typed without their
// check digit), products sharing a code in file order, the in-store code index, the browser's
// search, and a base past 32767 rows. Also CRIALISTAGEM on the till's copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/product_base.h"
#include "sale/product_fixture.h"
#include "sale/product_list.h"
#include "core/setup_index.h"
#include "startup/till_fixture.h"

using namespace till;
using product_test::baseFile;
using product_test::product;
using product_test::record;

namespace {

std::vector<ProductRow> rowsOf(const ProductBase::Matches& m) { return {m.begin(), m.end()}; }

// Rows 1-6: two products share 7891910588138 with another in between, a weighed product by
// its scale number, an in-store code, a product whose 12 first digits equal the first one's.
std::string smallBase() {
    return baseFile({
        record(product("7891910588138", "ARROZ BRANCO 5KG", 2790)),
        record(product("7896415797306", "feijão carioca 1kg", 899)),
        record(product("7891910588138", "ARROZ BRANCO 5KG PROMOCAO", 2490)),
        record(product("0000000001014", "BANANA NANICA KG", 599)),
        record(product("2000123000005", "BOLO DE FUBÁ CASEIRO", 1200)),
        record(product("7891910588131", "ARROZ CODIGO ERRADO", 100)),
    });
}

}  // namespace

TEST(ProductBase, LooksCodesUpAsNumbers) {
    ProductBase base;
    ASSERT_EQ(base.loadBytes(smallBase()).products, 6);
    EXPECT_EQ(rowsOf(base.find(7891910588138u)), (std::vector<ProductRow>{1, 3}));  // file order
    EXPECT_EQ(base.find(7891910588138u).count(), 2);
    EXPECT_EQ(base.first(7896415797306u), 2);
    EXPECT_EQ(base.first(1014), 4);  // "0000000001014" read as a number
    EXPECT_EQ(base.first(7891910588139u), 0);
    EXPECT_TRUE(base.find(0).empty());
    EXPECT_TRUE(base.find(UINT64_MAX).empty());

    // Columns 1-12: the code without its check digit; every product whose 12 digits match.
    EXPECT_EQ(rowsOf(base.find(789191058813u, CodeColumns::First12)), (std::vector<ProductRow>{1, 3, 6}));
    EXPECT_EQ(base.first(101, CodeColumns::First12), 4);
    EXPECT_EQ(base.first(7891910588138u, CodeColumns::First12), 0);

    // Typed codes: digits with blanks around, 13 or 14 digits.
    EXPECT_EQ(codeValueOf(" 7891910588138 "), 7891910588138u);
    EXPECT_EQ(codeValueOf("17891910588135"), 17891910588135u);
    EXPECT_FALSE(codeValueOf("3*7891910588138"));
    EXPECT_FALSE(codeValueOf("99999999999999999999"));
    EXPECT_FALSE(codeValueOf(""));
}

TEST(ProductBase, CodeColumnsFollowSetup0Line111) {
    SetupTable s0(Table::SETUP0, true);
    EXPECT_EQ(codeColumnsFor(s0), CodeColumns::All13);
    s0.set(S0::CODE_WITHOUT_CHECK_DIGIT, "S");
    EXPECT_EQ(codeColumnsFor(s0), CodeColumns::First12);
    s0.set(S0::CODE_WITHOUT_CHECK_DIGIT, "N");
    EXPECT_EQ(codeColumnsFor(s0), CodeColumns::All13);
}

TEST(ProductBase, InStoreCodeIndex) {
    ProductBase base;
    base.loadBytes(smallBase());
    const auto index = base.GRID_CHINES();
    ASSERT_EQ(index.maxRows(), 1);
    EXPECT_EQ(index.cell(1, 1), "2000123000005");
    EXPECT_EQ(index.cell(1, 2), "5");
    EXPECT_EQ(index.find("2000123000005"), 5);
    EXPECT_EQ(index.find("2000123000004"), 0);
    EXPECT_EQ(index.find(" 2000123000005"), 0);  // the text must be equal
    EXPECT_EQ(index.find("7891910588138"), 0);   // not an in-store code
}

TEST(ProductBase, ReloadReplacesEverything) {
    ProductBase base;
    base.loadBytes(smallBase());
    base.loadBytes(baseFile({record(product("7896415797306", "FEIJAO", 899))}));
    EXPECT_EQ(base.rows(), 1);
    EXPECT_EQ(base.first(7891910588138u), 0);
    EXPECT_EQ(base.first(7896415797306u), 1);
    EXPECT_EQ(base.GRID_CHINES().maxRows(), 0);
}

// The browser's search: the first row, in file order, whose cell in that column begins with
// the typed text; the list side is upper-cased, the typed text is not.
TEST(ProductBase, BrowserSearchByColumnPrefix) {
    ProductBase base;
    base.loadBytes(smallBase());
    EXPECT_EQ(base.findPrefix(1, "ARROZ"), 1);
    EXPECT_EQ(base.findPrefix(1, "ARROZ", 2), 3);
    EXPECT_EQ(base.findPrefix(1, "ARROZ CO"), 6);
    EXPECT_EQ(base.findPrefix(1, "FEIJÃO"), 2);  // a lower-case record found by capitals
    EXPECT_EQ(base.findPrefix(1, "feijão"), 0);  // typed in lower case: nothing
    EXPECT_EQ(base.findPrefix(1, "BOLO DE FUBÁ"), 5);
    EXPECT_EQ(base.findPrefix(1, ""), 0);
    EXPECT_EQ(base.findPrefix(1, "ZZZ"), 0);
    EXPECT_EQ(base.findPrefix(6, "0000000001014"), 4);  // the whole record line
    EXPECT_EQ(base.findPrefix(5, "07"), 1);             // tax code
    EXPECT_EQ(base.findPrefix(9, "A"), 0);
    // Longer than the cell: no match.
    EXPECT_EQ(base.findPrefix(5, "070"), 0);
}

// Rows and the in-store index are 64-bit: nothing past row 32767 is lost.
TEST(ProductBase, BasePastThe16BitRowLimit) {
    std::vector<std::string> lines;
    lines.reserve(40000);
    for (int i = 1; i <= 40000; ++i) {
        const std::string twelve = (i == 40000 ? "200099" : "789100") + product_test::num(i, 6);
        lines.push_back(record(product(product_test::ean13(twelve), "PRODUTO " + std::to_string(i))));
    }
    ProductBase base;
    ASSERT_EQ(base.loadBytes(baseFile(lines)).products, 40000);
    const std::string last = product_test::ean13("200099040000");
    EXPECT_EQ(base.first(*codeValueOf(last)), 40000);
    EXPECT_EQ(base.first(*codeValueOf(product_test::ean13("789100032768"))), 32768);
    EXPECT_EQ(base.GRID_CHINES().find(last), 40000);
    EXPECT_EQ(base.GRID_CHINES().cell(1, 2), "40000");
    EXPECT_EQ(base.findPrefix(1, "PRODUTO 40000"), 40000);
    EXPECT_EQ(base.record(40000).description(), "PRODUTO 40000");
}

class ProductListTest : public startup_test::TillTest {};

TEST_F(ProductListTest, CrialistagemLoadsTheTillsCopyAndCountsBadRecords) {
    std::string bytes = smallBase();
    bytes += "78912345\r\nXYZ\r\n";
    root.put("c/VARELO/DADOS/BASEPDV.TXT", bytes);
    ctx.SETUP2.set(S2::VOICE_PROMPTS, "S");
    std::vector<std::string> shown;
    ProductBase base;
    const auto loaded = CRIALISTAGEM(ctx, base, [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(loaded.products, 6);
    EXPECT_EQ(base.rows(), 6);
    EXPECT_EQ(shown, (std::vector<std::string>{"ATUALIZANDO LISTA DE PRODUTOS",
                                               "BASE DE PRODUTOS: 2 REGISTROS COM DEFEITO IGNORADOS"}));
    EXPECT_EQ(sound.played, (std::vector<std::string>{R"(C:\VARELO\DADOS\AGUARDE_SO_MAIS_UM_POUQUINHO.WAV)"}));

    // A sound base shows no count; a missing one leaves the list empty.
    root.put("c/VARELO/DADOS/BASEPDV.TXT", smallBase());
    shown.clear();
    CRIALISTAGEM(ctx, base, [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(shown, (std::vector<std::string>{"ATUALIZANDO LISTA DE PRODUTOS"}));
    std::filesystem::remove(root / "c/VARELO/DADOS/BASEPDV.TXT");
    EXPECT_FALSE(CRIALISTAGEM(ctx, base, nullptr).opened);
    EXPECT_TRUE(base.empty());
    EXPECT_EQ(skippedRecordsText(1), "BASE DE PRODUTOS: 1 REGISTRO COM DEFEITO IGNORADO");
}

TEST_F(ProductListTest, VerificarPesavel) {
    ProductBase base;
    base.loadBytes(smallBase());
    EXPECT_EQ(VerificarPesavel(ctx, base, "2000123000005"), 0);  // SETUP1[94] not "S"
    ctx.SETUP1.set(S1::IN_STORE_CODE_CHECK, "S");
    EXPECT_EQ(VerificarPesavel(ctx, base, "2000123000005"), 5);
    EXPECT_EQ(VerificarPesavel(ctx, base, "3*2000123000005"), 5);
    EXPECT_EQ(VerificarPesavel(ctx, base, "2010100011989"), 0);  // a scale label
    EXPECT_EQ(VerificarPesavel(ctx, base, "3*"), 0);
    EXPECT_EQ(VerificarPesavel(ctx, base, ""), 0);
}

// The demo store's base loads whole, every product with its code.
TEST(ProductBase, DemoStoreBase) {
    plat::ScopedRoot demo(std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root");
    ProductBase base;
    const auto loaded = base.load(R"(\\SERVIDOR\TRIVANO\DADOS\BASEPDV.TXT)");
    ASSERT_TRUE(loaded.opened);
    EXPECT_TRUE(loaded.headerFound);
    EXPECT_EQ(loaded.badRecords, 0);
    EXPECT_EQ(loaded.products, 56);
    const ProductRow rice = base.first(7891910588138u);
    ASSERT_GT(rice, 0);
    EXPECT_EQ(base.record(rice).description(), "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG");
    EXPECT_EQ(base.record(base.first(7896415797306u)).description(), "FEIJÃO CARIOCA TIPO 1 BOM GRÃO 1KG");
    EXPECT_EQ(base.first(101, CodeColumns::First12), base.first(1014));
}
