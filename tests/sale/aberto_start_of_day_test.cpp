// The sale screen's start-of-day check: a Z issued today blocks selling, a new day confirms date
// and time, a day left without its Z blocks until the Z, and an operator's first login of the day.
#include "aberto_fixture.h"
#include "platform/ini.h"
#include "sale/operator_day_log.h"

using namespace till;
using namespace aberto_test;
namespace files = plat::files;

namespace {

TEST_F(AbertoTest, AZIssuedTodayBlocksSellingInBothModes) {
    struct Case {
        const char* name;
        bool modeA;
        std::vector<std::string> totals;
    };
    const Case cases[] = {
        // The day's file marked by the Z reading.
        {"A, Reducao_Z", true, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[Variaveis]", "Reducao_Z=1"}},
        {"B, Reducao_Z", false, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[Variaveis]", "Reducao_Z=1"}},
        // The older mark: reduced, with today's date.
        {"A, REDUZIU_Z", true, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[REDUZIU]", "REDUZIU_Z=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot fresh;
        EXPECT_TRUE(plat::files::makeFolders(kData));
        EXPECT_TRUE(plat::files::writeLines(kTodaysTotals, c.totals));
        sound.played.clear();
        frontend.inputs.clear();
        if (c.modeA) modeA();
        else modeB();
        ABERTO sale(ctx);
        sale.show();
        EXPECT_EQ(sale.CUPOM_STATUS, cupom::BLOQUEADO);
        EXPECT_EQ(sale.label("Label1", 0).text(), "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ");
        EXPECT_TRUE(played("ESTE_PDV_NAO_PODE_TRABALHAR.WAV"));
        EXPECT_FALSE(played("PRONTO_O_CAIXA_ESTA_ABERTO.WAV"));
        EXPECT_TRUE(frontend.inputs.empty());  // a day already started asks nothing
        EXPECT_EQ(sale.FORMAS_CRIADAS, "");
        // The next focus on the input box repeats the message.
        sound.played.clear();
        sale.label("Label1", 0).setText("");
        sale.VAI_LER_A_PRIMEIRA_VEZ = 1;
        sale.Text1_GotFocus();
        EXPECT_EQ(sale.label("Label1", 0).text(), "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ");
        EXPECT_TRUE(played("ESTE_PDV_NAO_PODE_TRABALHAR.WAV"));
        sale.unload();
    }
}

TEST_F(AbertoTest, ANewDayAsksTheDateThenTheTimeAndStartsTheDayOnFile) {
    modeB();
    EXPECT_TRUE(files::writeLines(kData + "TEMP.TXT", {"FIM", "0", "0", "0"}));  // yesterday's unfinished sale
    EXPECT_TRUE(files::writeLines(kData + "ultimo_para_cancelar.txt", {"x"}));
    EXPECT_TRUE(files::writeLines(kData + "INI_LPT.INI", {"[Variaveis]", "Reducao_Z=0"}));
    frontend.replies = {"05/03/2026", "11:45"};
    auto& sale = open();
    EXPECT_EQ(frontend.inputs, (std::vector<std::string>{"ATENÇÃO: HOJE SÃO? [04/03/2026]",
                                                         "ATENÇÃO: CONFIRA A HORA: Máximo de 5 minutos de diferença. [10:00]"}));
    // The clock follows both answers (date first, keeping the time; then the time).
    EXPECT_EQ(plat::Format(clock.now(), "dd/mm/yyyy hh:mm"), "05/03/2026 11:45");
    EXPECT_FALSE(files::exists(kData + "TEMP.TXT"));
    EXPECT_FALSE(files::exists(kData + "ultimo_para_cancelar.txt"));
    // The file was chosen by the date before the question, copied from the template, and
    // starts the day answered.
    EXPECT_EQ(sale.runningTotalsFile, kTodaysTotals);
    EXPECT_EQ(plat::LER_INI("Variaveis", "Reducao_Z", kTodaysTotals), "0");
    EXPECT_EQ(plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTodaysTotals), "05/03/2026");
    EXPECT_EQ(plat::LER_INI("DATA_DE_HOJE", "DATA_HOJE", kTodaysTotals), "05/03/2026");
    EXPECT_EQ(plat::LER_INI("REDUZIU", "REDUZIU_Z", kTodaysTotals), "0");
    EXPECT_EQ(plat::LER_INI("TOTAL_Z", "TOTAL_Z", kTodaysTotals), "0");
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(sale.FORMAS_CRIADAS, "1");
    EXPECT_TRUE(played("CONFIRA_A_DATA.wav"));
    EXPECT_TRUE(played("CONFIRA_A_HORA.wav"));
    EXPECT_TRUE(played("PRONTO_O_CAIXA_ESTA_ABERTO.WAV"));
}

TEST_F(AbertoTest, ModeARebuildsAFiveCharacterTimeWithAColon) {
    struct Case {
        bool modeA;
        const char* answer;
        const char* time;  // the clock afterwards
    };
    const Case cases[] = {
        {true, "11h45", "11:45"}, {true, "11.45", "11:45"}, {true, "11:45", "11:45"},
        {true, "1145", "10:00"},   // four characters: not a time, the clock stays
        {false, "11h45", "10:00"},  // mode B takes the answer as it stands
        {false, "11:45", "11:45"},
        {true, "", "10:00"},        // cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modeA ? "A " : "B ") + c.answer);
        TempRoot fresh;
        EXPECT_TRUE(plat::files::makeFolders(kData));
        clock.setNow(plat::DateTime{2026, 3, 4, 10, 0, 0});
        if (c.modeA) modeA();
        else modeB();
        frontend.replies = {"04/03/2026", c.answer};
        ABERTO sale(ctx);
        sale.show();
        EXPECT_EQ(plat::Format(clock.now(), "hh:mm"), c.time);
        EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
        sale.unload();
    }
}

TEST_F(AbertoTest, TheDayAlreadyStartedAsksNothing) {
    modeB();
    startedToday();
    open();
    EXPECT_TRUE(frontend.inputs.empty());
    EXPECT_EQ(status(), "CAIXA LIVRE");
}

TEST_F(AbertoTest, OutsideBothModesThereIsNoStartOfDayCheck) {
    // Non-fiscal without a printer path; and "no fiscal printer" in NFC-e mode.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        TempRoot fresh;
        EXPECT_TRUE(plat::files::makeFolders(kData));
        todaysTotals({"[Variaveis]", "Reducao_Z=1"});
        if (variant == 0) {
            ctx.SETUP2.set(S2::PRINTER_MODE, "N");
            ctx.SETUP2.set(S2::PRINTER_PATH, " ");
        } else {
            modeA();
            ctx.SETUP2.set(S2::NO_FISCAL_PRINTER, "s");
        }
        ABERTO sale(ctx);
        sale.show();
        EXPECT_TRUE(frontend.inputs.empty());
        EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
        EXPECT_EQ(sale.FORMAS_CRIADAS, "");
        sale.unload();
    }
}

TEST_F(AbertoTest, ADayOnFileLeftWithoutItsZBlocksUntilTheZ) {
    modeB();
    // Today's file was started on the 3rd (the clock was a day behind then) and never reduced.
    todaysTotals({"[DATA_ULTIMO_Z]", "DATA_Z=03/03/2026", "[REDUZIU]", "REDUZIU_Z=0", "[Variaveis]", "Reducao_Z=0"});
    auto& sale = open();
    EXPECT_EQ(frontend.inputs.size(), 2u);  // another day on file: date and time confirmed first
    EXPECT_TRUE(sale.Z_PENDENTE);
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::BLOQUEADO);
    EXPECT_EQ(status(), "EMITIR REDUÇÃO ´Z´");
    EXPECT_TRUE(played("PRECISO_EMITIR_Z.WAV"));
    // The date on file stays, so a restart still asks for the Z.
    EXPECT_EQ(plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTodaysTotals), "03/03/2026");
}

TEST_F(AbertoTest, TheTemplatesDateIsNoPendingZ) {
    modeB();
    // A new day's file copied from a template that carries a date: the day starts as usual.
    EXPECT_TRUE(files::writeLines(kData + "INI_LPT.INI", {"[DATA_ULTIMO_Z]", "DATA_Z=01/02/2026", "[Variaveis]", "Reducao_Z=0"}));
    auto& sale = open();
    EXPECT_FALSE(sale.Z_PENDENTE);
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::LIVRE);
    EXPECT_EQ(plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTodaysTotals), "04/03/2026");
}

TEST_F(AbertoTest, ASaleLeftOverSkipsTheFirstLoginAndSaysSo) {
    modeA();
    startedToday();
    EXPECT_TRUE(files::writeLines(kData + "TEMP.TXT", {"0001 ITEM", "FIM", "1", "5.00", "0"}));
    int drawer = 0;
    ctx.SETUP1.set(S1::DRAWER_AT_FIRST_LOGIN, "S");
    screen().calls.ABRE_GAVETA_LPT1 = [&] { ++drawer; };
    screen().tenderAccumulators[0] = plat::Amount::fromInt(9);
    screen().tenderAccumulators[7] = plat::Amount::fromInt(9);
    auto& sale = open();
    EXPECT_EQ(drawer, 0);
    EXPECT_FALSE(files::exists(operatorDayLog(clock.now())));
    EXPECT_EQ(sale.tenderAccumulators[0], plat::Amount{});  // the first six zeroed in mode A
    EXPECT_EQ(sale.tenderAccumulators[7], plat::Amount::fromInt(9));
    // Then the first focus continued the sale.
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(status(), "PODE CONTINUAR");
}

TEST_F(AbertoTest, AnOperatorsFirstLoginOfTheDayOpensTheDrawerAndPrintsAnXOnce) {
    ctx.SETUP1.set(S1::DRAWER_AT_FIRST_LOGIN, "S");
    ctx.SETUP1.set(S1::X_AT_FIRST_LOGIN, "S");
    struct Count {
        int drawerA = 0, drawerB = 0, xA = 0, xB = 0;
    };
    for (bool a : {true, false}) {
        SCOPED_TRACE(a ? "mode A" : "mode B");
        TempRoot fresh;
        EXPECT_TRUE(plat::files::makeFolders(kData));
        startedToday();
        if (a) modeA();
        else modeB();
        Count n;
        auto login = [&](const std::string& code) {
            ctx.operatorCode = code;
            ABERTO sale(ctx);
            sale.calls.ABRE_GAVETA_LPT1 = [&] { ++n.drawerA; };
            sale.calls.ABRE_GAVETA_NAO_FISCAL = [&] { ++n.drawerB; };
            sale.calls.X_LPT1 = [&] { ++n.xA; };
            sale.calls.X_NAO_FISCAL = [&] { ++n.xB; };
            sale.show();
            sale.unload();
        };
        login("7");
        login("7");  // the same operator again today
        login(" 007");
        EXPECT_EQ(a ? n.drawerA : n.drawerB, 1);
        EXPECT_EQ(a ? n.xA : n.xB, 1);
        EXPECT_EQ(a ? n.drawerB + n.xB : n.drawerA + n.xA, 0);
        login("8");  // another operator
        EXPECT_EQ(a ? n.drawerA : n.drawerB, 2);
        EXPECT_EQ(a ? n.xA : n.xB, 2);
        clock.setNow(plat::DateTime{2026, 3, 5, 10, 0, 0});  // the next day: once more
        todaysTotals({});
        EXPECT_TRUE(files::writeLines(kData + "INI_LPT_05_03_26.INI", {"[DATA_ULTIMO_Z]", "DATA_Z=05/03/2026"}));
        login("7");
        EXPECT_EQ(a ? n.drawerA : n.drawerB, 3);
        clock.setNow(plat::DateTime{2026, 3, 4, 10, 0, 0});
    }
}

TEST_F(AbertoTest, FirstLoginFollowsTheSwitches) {
    modeB();
    startedToday();
    int drawer = 0, x = 0;
    screen().calls.ABRE_GAVETA_NAO_FISCAL = [&] { ++drawer; };
    screen().calls.X_NAO_FISCAL = [&] { ++x; };
    ctx.SETUP1.set(S1::X_AT_FIRST_LOGIN, "S");
    open();
    EXPECT_EQ(drawer, 0);
    EXPECT_EQ(x, 1);
}

TEST(AbertoOperatorDayLog, NamesTheFileByDayAndYearAndKeepsOneLinePerFirstLogin) {
    TempRoot root;
    EXPECT_TRUE(plat::files::makeFolders(kData));
    const plat::DateTime march4{2026, 3, 4, 10, 0, 5};
    EXPECT_EQ(operatorDayLog(march4), "C:\\VARELO\\DADOS\\04-2026.txt");
    // The same file holds the 4th of another month: only today's lines count.
    EXPECT_TRUE(files::writeLines(operatorDayLog(march4), {"04/02/2026 08:00:00 Op. 7"}));
    EXPECT_TRUE(firstLoginOfTheDay(march4, "7"));
    EXPECT_FALSE(firstLoginOfTheDay(march4.plusMillis(3600000), "7"));
    EXPECT_FALSE(firstLoginOfTheDay(march4, "07"));
    EXPECT_TRUE(firstLoginOfTheDay(march4, "17"));
    EXPECT_EQ(files::readLines(operatorDayLog(march4)),
              (std::vector<std::string>{"04/02/2026 08:00:00 Op. 7", "04/03/2026 10:00:05 Op. 7",
                                        "04/03/2026 10:00:05 Op. 17"}));
}

}  // namespace
