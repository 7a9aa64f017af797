// Continuing a sale left unfinished by a restart: the recovery copy TEMP.TXT read back when the
// sale screen's input box first gets the focus.
#include "aberto_fixture.h"
#include "sale/recovery_copy.h"

using namespace till;
using namespace aberto_test;
namespace files = plat::files;

namespace {

const std::string kCopy = kData + "TEMP.TXT";

// Two items as item registration lists them, then the copy's trailer.
const std::vector<std::string> kItems = {
    "0001 789191058813-8 ARROZ BRANCO TIPO 1 " + std::string(30, ' ') + "*FF      0.00",
    "       1.000 x 27.90               27.90          QTESP0",
    "0002 789641579730-6 FEIJÃO CARIOCA TIPO " + std::string(30, ' ') + "*18      3.24",
    "       2.000 x 8.99                17.98          QTESP0",
};

std::vector<std::string> copyWith(const std::vector<std::string>& trailer) {
    auto lines = kItems;
    lines.insert(lines.end(), trailer.begin(), trailer.end());
    return lines;
}

TEST(AbertoRecoveryCopy, IsReadUpToFimAndItsThreeNumbers) {
    const auto copy = parseRecoveryCopy(copyWith({"FIM", "2", "45.88", "3.24", "ignored"}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemLines, kItems);
    EXPECT_EQ(copy->QTD_ITENS, 2);
    EXPECT_EQ(copy->TOTAL_DA_VENDA, plat::Amount::fromCents(4588));
    EXPECT_EQ(copy->saleTaxAccumulator, plat::Amount::fromCents(324));
    // Numbers as a program writes them: blanks around, no decimals, a comma.
    const auto plain = parseRecoveryCopy({"FIM", " 1 ", "7", "0,5"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->TOTAL_DA_VENDA, plat::Amount::fromInt(7));
    EXPECT_EQ(plain->saleTaxAccumulator, plat::Amount::fromCents(50));
}

TEST(AbertoRecoveryCopy, ADamagedCopyIsRefused) {
    const std::vector<std::vector<std::string>> damaged = {
        kItems,                                   // cut before "FIM"
        copyWith({"FIM"}),                        // no trailer
        copyWith({"FIM", "2", "45.88"}),          // cut in the trailer
        copyWith({"FIM", "2", "45.8X", "3.24"}),  // a torn number
        copyWith({"FIM", "", "45.88", "3.24"}),
        {},
    };
    for (size_t i = 0; i < damaged.size(); ++i) EXPECT_FALSE(parseRecoveryCopy(damaged[i])) << i;
}

TEST_F(AbertoTest, RecoveryRestoresTheItemListCountTotalAndOpensTheSale) {
    modeB();
    startedToday();
    ctx.SETUP2.set(S2::OUTPUT_OVERRIDE, "N");
    auto lines = copyWith({"FIM", "2", "45.88", "3.24"});
    lines.insert(lines.begin() + 2, "   AC:ACUMULADOR 0123456789XYZ");
    ASSERT_TRUE(files::writeLines(kCopy, lines));
    auto& sale = open();
    const auto& list = sale.listBox("List1");
    std::vector<std::string> expected = kItems;
    expected.insert(expected.begin() + 2, "   AC:ACUMULADOR 0123456789XYZ");
    EXPECT_EQ(list.items(), expected);
    EXPECT_TRUE(list.visible());
    EXPECT_EQ(list.listIndex(), 4);  // the last line selected
    EXPECT_EQ(sale.openSale.accumulatorText(), "ACUMULADOR 0123456");
    EXPECT_EQ(sale.openSale.itemCount(), 2);
    EXPECT_EQ(sale.openSale.total(), plat::Amount::fromCents(4588));
    EXPECT_EQ(sale.openSale.taxAccumulator(), plat::Amount::fromCents(324));
    EXPECT_EQ(sale.label("Label3", 0).text(), "TOTAL: R$ 45.88");
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(sale.VAI_LER_A_PRIMEIRA_VEZ, 1);
    EXPECT_EQ(status(), "PODE CONTINUAR");
    EXPECT_TRUE(played("PODE_CONTINUAR.WAV"));
    // The copy stays until the sale is closed: a second restart would continue it again.
    EXPECT_TRUE(files::exists(kCopy));
    // Later focus changes do not read it again.
    sale.listBox("List1").clear();
    sale.Text1_GotFocus();
    EXPECT_EQ(sale.listBox("List1").listCount(), 0);
}

TEST_F(AbertoTest, RecoveryTakesTheSalespersonWhenTheStoreAsksForOne) {
    for (const char* mode : {"V", "g", "N"}) {
        SCOPED_TRACE(mode);
        TempRoot fresh;
        EXPECT_TRUE(plat::files::makeFolders(kData));
        startedToday();
        ctx.salespersonNumber = 0;
        ctx.salespersonName.clear();
        ctx.SETUP1.set(S1::SALESPERSON_MODE, mode);
        EXPECT_TRUE(files::writeLines(kCopy, copyWith({"FIM", "2", "45.88", "0"})));
        EXPECT_TRUE(files::writeLines(kData + "VENDEDOR.TXT", {"3", "RICARDO GOMES"}));
        ABERTO sale(ctx);
        sale.show();
        const bool asked = std::string(mode) != "N";
        EXPECT_EQ(ctx.salespersonNumber, asked ? 3 : 0);
        EXPECT_EQ(ctx.salespersonName, asked ? "RICARDO GOMES" : "");
        sale.unload();
    }
}

TEST_F(AbertoTest, ADamagedCopyEndsTheProgramAndIsKeptAside) {
    modeB();
    startedToday();
    ASSERT_TRUE(files::writeLines(kCopy, kItems));  // the power went while the copy was written
    EXPECT_TRUE(files::writeLines(kData + "VENDEDOR.TXT", {"3", "RICARDO GOMES"}));
    EXPECT_THROW(open(), ui::ProgramEnd);
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Quelmar Sistemas: PRECISA REINICIAR O PDV."});
    EXPECT_EQ(frontend.icons, std::vector<ui::Icon>{ui::Icon::Critical});
    EXPECT_FALSE(files::exists(kCopy));
    EXPECT_FALSE(files::exists(kData + "VENDEDOR.TXT"));
    const std::string aside = kData + "TEMP_DANIFICADO_20260304_100000.TXT";
    EXPECT_EQ(files::readLines(aside), kItems);
    // The next start is clean, and a second damaged copy in the same second keeps the first.
    ASSERT_TRUE(files::writeLines(kCopy, {"FIM", "1"}));
    EXPECT_EQ(moveDamagedCopyAside(kCopy, clock.now()), kData + "TEMP_DANIFICADO_20260304_100000_2.TXT");
    EXPECT_EQ(files::readLines(aside), kItems);
}

TEST_F(AbertoTest, ATillBlockedForTheDayDoesNotContinueTheSale) {
    modeB();
    todaysTotals({"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[Variaveis]", "Reducao_Z=1"});
    EXPECT_TRUE(files::writeLines(kCopy, copyWith({"FIM", "2", "45.88", "0"})));
    auto& sale = open();
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::BLOQUEADO);
    EXPECT_EQ(sale.listBox("List1").listCount(), 0);
    EXPECT_EQ(sale.VAI_LER_A_PRIMEIRA_VEZ, 0);
    EXPECT_EQ(status(), "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ");
    EXPECT_TRUE(files::exists(kCopy));
}

TEST_F(AbertoTest, WithoutACopyTheFirstFocusOnlyMarksItRead) {
    modeB();
    startedToday();
    auto& sale = open();
    EXPECT_EQ(sale.VAI_LER_A_PRIMEIRA_VEZ, 1);
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
    EXPECT_EQ(sale.label("Label3", 0).text(), "");
}

}  // namespace
