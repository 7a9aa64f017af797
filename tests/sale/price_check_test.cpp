// The price-check screens PESQUISA (sale screen) and PESQ_FECH (closed-till screen): a code
// scanned into the first box is looked up in the server's copy of the base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/pesq_fech.h"
#include "sale/price_check.h"
#include "sale/price_check_index.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/product_fixture.h"
#include "sale/product_screen_fixture.h"
#include "core/setup_index.h"

using namespace till;
using product_test::baseFile;
using product_test::product;
using product_test::record;

namespace {

class PriceCheckTest : public product_test::ScreenTest {
protected:
    PriceCheckTest() {
        ctx.SETUP2.set(S2::PICTURE_FOLDER, startup_test::kServerData);
        ctx.SETUP2.set(S2::VOICE_PROMPTS, "S");
        ctx.SETUP1.set(S1::VALUE_PREFIX, "R$");
        root.put("unc/SERVIDOR/TRIVANO/DADOS/BASEPDV.TXT",
                 baseFile({
                     record(product("7891910588138", "ARROZ BRANCO 5KG", 2790)),
                     record(product("0000000001014", "BANANA NANICA KG", 599)),
                     record(product("7896415797306", "FEIJÃO CARIOCA 1KG", 899)),
                     record(product("7896415797306", "FEIJÃO CARIOCA 1KG OFERTA", 799)),
                     record(product("7897001547510", "REFRIGERANTE SEM PREÇO", 0)),
                 }));
    }
    PESQUISA& pesquisa() { return ctx.form<PESQUISA>(); }
    void openPesquisa(bool saleOpen = false) {
        pesquisa().ULTIMO_PRODUTO = &ultimoProduto;
        pesquisa().saleOpen = saleOpen;
        pesquisa().show();
        ui.runPending();
    }
    void scan(std::string_view code) {
        type(code);
        press("ENTER");
    }
    std::string text(ui::Form& f, const char* name) { return f.at(name).text(); }

    std::string ultimoProduto = "7891910588138";
};

}  // namespace

TEST_F(PriceCheckTest, ServerBaseMatchesByTheFirst13Characters) {
    const std::string path = serverProductBase(ctx);
    EXPECT_EQ(path, R"(\\SERVIDOR\TRIVANO\DADOS\BASEPDV.TXT)");
    EXPECT_EQ(priceCheckMatches(path, "1014").size(), 1u);  // padded with zeros to 13
    const auto twice = priceCheckMatches(path, "7896415797306");
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1].description, "FEIJÃO CARIOCA 1KG OFERTA");
    EXPECT_EQ(twice[1].priceCents, 799);
    EXPECT_TRUE(priceCheckMatches(path, "7891910588139").empty());
    EXPECT_TRUE(priceCheckMatches(path, "ABC").empty());
    EXPECT_TRUE(priceCheckMatches(path, "").empty());
    EXPECT_TRUE(priceCheckMatches(R"(\\SERVIDOR\TRIVANO\DADOS\NADA.TXT)", "1014").empty());
}

TEST_F(PriceCheckTest, OneProductShowsDescriptionAndPrice) {
    openPesquisa();
    auto& f = pesquisa();
    EXPECT_EQ(text(f, "Label1"), PriceCheckForm::kIdleText);
    EXPECT_EQ(f.focused(), &f.at("Text1"));
    scan("7891910588138");
    EXPECT_EQ(text(f, "Label1"), "ARROZ BRANCO 5KG");
    EXPECT_EQ(text(f, "Text2"), "R$ 27.90");
    EXPECT_EQ(f.focused(), &f.at("Text1"));
    EXPECT_TRUE(f.visible());

    // The next scan replaces the code (its text is selected again).
    scan("1014");
    EXPECT_EQ(text(f, "Text1"), "1014");
    EXPECT_EQ(text(f, "Label1"), "BANANA NANICA KG");

    // Two seconds later the screen waits for the next code.
    ui.advance(2000);
    EXPECT_EQ(text(f, "Text1"), "");
    EXPECT_EQ(text(f, "Text2"), "");
    EXPECT_EQ(text(f, "Label1"), PriceCheckForm::kIdleText);
}

TEST_F(PriceCheckTest, ScansReuseTheBaseUntilTheServerChangesIt) {
    openPesquisa();
    auto& f = pesquisa();
    scan("7891910588138");
    const int builds = sharedPriceCheckIndex().builds();
    scan("1014");
    EXPECT_EQ(text(f, "Label1"), "BANANA NANICA KG");
    EXPECT_EQ(sharedPriceCheckIndex().builds(), builds);  // not read again

    // The server's base rewritten in place between two scans: new price, a product gone.
    root.put("unc/SERVIDOR/TRIVANO/DADOS/BASEPDV.TXT",
             baseFile({record(product("7891910588138", "ARROZ BRANCO 5KG", 2990))}));
    scan("7891910588138");
    EXPECT_EQ(text(f, "Text2"), "R$ 29.90");
    scan("1014");
    EXPECT_EQ(text(f, "Text1"), "INEXISTENTE ");
    EXPECT_EQ(sharedPriceCheckIndex().builds(), builds + 1);

    // The base replaced by a copy of the same size and first line, another record changed.
    const std::string two = baseFile({record(product("7891910588138", "ARROZ BRANCO 5KG", 2990)),
                                      record(product("0000000001014", "BANANA PRATA KG", 699))});
    EXPECT_TRUE(plat::files::writeBytes(serverProductBase(ctx), two));
    scan("1014");
    EXPECT_EQ(text(f, "Label1"), "BANANA PRATA KG");
    EXPECT_TRUE(plat::files::writeBytes(serverProductBase(ctx), plat::Replace(two, "PRATA", "MACA ")));
    scan("1014");
    EXPECT_EQ(text(f, "Label1"), "BANANA MACA  KG");
}

TEST_F(PriceCheckTest, UnknownCodeAndProductWithoutPrice) {
    openPesquisa();
    auto& f = pesquisa();
    scan("7891910588139");
    EXPECT_EQ(text(f, "Text1"), "INEXISTENTE ");
    EXPECT_EQ(sound.played, (std::vector<std::string>{R"(C:\VARELO\DADOS\PRODUTO_INEXISTENTE.WAV)"}));
    // Typing stops the clearing and replaces the selected word.
    type("7897001547510");
    ui.advance(5000);
    EXPECT_EQ(text(f, "Text1"), "7897001547510");
    press("ENTER");
    EXPECT_EQ(text(f, "Text1"), "SEM PREÇO");
    EXPECT_EQ(text(f, "Text2"), "");
    EXPECT_EQ(text(f, "Label1"), "REFRIGERANTE SEM PREÇO");
}

TEST_F(PriceCheckTest, SharedCodeFillsTheResultsGrid) {
    openPesquisa();
    auto& f = pesquisa();
    auto& grid = f.grid("GRID1");
    EXPECT_FALSE(grid.visible());
    scan("7896415797306");
    EXPECT_TRUE(grid.visible());
    EXPECT_EQ(grid.cell(1, 1), "FEIJÃO CARIOCA 1KG");
    EXPECT_EQ(grid.cell(1, 2), "8.99");
    EXPECT_EQ(grid.cell(2, 1), "FEIJÃO CARIOCA 1KG OFERTA");
    EXPECT_EQ(grid.cell(2, 2), "7.99");
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(text(f, "Label1"), "");
    // The grid stays one tick longer than the boxes would.
    ui.advance(2000);
    EXPECT_TRUE(grid.visible());
    ui.advance(2000);
    EXPECT_FALSE(grid.visible());
    EXPECT_EQ(text(f, "Text1"), "");
    EXPECT_EQ(text(f, "Label1"), PriceCheckForm::kIdleText);
}

TEST_F(PriceCheckTest, EscAndTheSelfClosingDuringASale) {
    openPesquisa();
    press("ESC");
    EXPECT_FALSE(pesquisa().visible());
    EXPECT_EQ(ultimoProduto, "0");

    // During a sale with SETUP1[79] "S" the screen closes itself five seconds after a search.
    ctx.SETUP1.set(S1::PRICE_CHECK_NEEDS_SUPERVISOR, "S");
    openPesquisa(true);
    const int64_t start = clock.ticksMs();
    scan("1014");
    EXPECT_FALSE(pesquisa().visible());
    EXPECT_EQ(clock.ticksMs() - start, 5000);
    // Outside a sale it stays.
    openPesquisa(false);
    scan("1014");
    EXPECT_TRUE(pesquisa().visible());
}

TEST_F(PriceCheckTest, Pictures) {
    ctx.pictureSet = 2;
    root.put("unc/SERVIDOR/TRIVANO/DADOS/PESQ02.JPG", "jpg");
    root.put("unc/SERVIDOR/TRIVANO/DADOS/PESQ02P.JPG", "jpg");
    openPesquisa();
    EXPECT_EQ(pesquisa().picture(), std::string(startup_test::kServerData) + "PESQ02.JPG");
    ctx.SETUP2.set(S2::NO_FISCAL_PRINTER, "N");
    pesquisa().hide();
    openPesquisa();
    EXPECT_EQ(pesquisa().picture(), std::string(startup_test::kServerData) + "PESQ02P.JPG");

    // PESQ_FECH always takes the "P" picture.
    ctx.SETUP2.set(S2::NO_FISCAL_PRINTER, "S");
    auto& fech = ctx.form<PESQ_FECH>();
    fech.show();
    EXPECT_EQ(fech.picture(), std::string(startup_test::kServerData) + "PESQ02P.JPG");
}

TEST_F(PriceCheckTest, ClosedTillVariant) {
    auto& f = ctx.form<PESQ_FECH>();
    f.show();
    ui.runPending();
    scan("7896415797306");
    EXPECT_TRUE(f.grid("GRID1").visible());
    // Shown again: the results grid is not hidden on activation.
    f.hide();
    f.show();
    EXPECT_TRUE(f.grid("GRID1").visible());
    // A search never closes it, even during a sale setting.
    ctx.SETUP1.set(S1::PRICE_CHECK_NEEDS_SUPERVISOR, "S");
    scan("1014");
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(text(f, "Label1"), "BANANA NANICA KG");
    press("ESC");
    EXPECT_FALSE(f.loaded());
}

TEST_F(PriceCheckTest, ClosedTillScreenEndsTheProgramWhenItCloses) {
    ui.post([this] {
        ui.postKey(*ui::keyByName("ESC"));
    });
    EXPECT_THROW(showPriceCheckFromClosedTill(ctx), ui::ProgramEnd);
}
