// The X reading on the sale screen: its variant, the tally into the running totals, the
// hand-over to the printing agent or the copy to the server, the direct print.
#include "procedures/readings.h"

#include "readings_fixture.h"

using namespace till;
using namespace readings_test;

namespace {

const plat::DateTime kToday{2026, 3, 4};

class XReading : public ReadingsTest {};

struct Variant {
    const char* modalities;  // SETUP0[113]
    const char* printer;     // SETUP2[26]
    const char* line;        // a line only that layout prints
};

}  // namespace

TEST_F(XReading, RecountsTheDayAndHandsThePrintoutToTheAgent) {
    // Cash 50.00; a card sale of 30.00 then cancelled; the totals on file say otherwise.
    journal(kToday, join({closedSale("04/03/2026", "50.00", "DINHEIRO"), closedSale("04/03/2026", "30.00", "CARTAO"),
                          {"011#01-30.00#0210:00#0304/03/2026#MPCARTAO#OPERADOR:7",
                           "099#01-30.00#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:7#100 SUPERVISOR:CARLOS#10100000005"}}));
    plat::GRAVAR_INI("Forma_Pagamento", "Dinheiro", "999.00", kTotals);
    ctx.supervisorName = "CARLOS";
    X_LPT1(ctx, sale());
    ASSERT_EQ(agent.documents.size(), 1u);
    const std::string& x = agent.documents[0];
    EXPECT_TRUE(hasLine(x, "</zera>               L E I T U R A    X"));
    EXPECT_TRUE(hasLine(x, "</zera>     VENDA BRUTA                      80.00")) << x;
    EXPECT_TRUE(hasLine(x, "</zera>     Cancelados                       30.00"));
    EXPECT_TRUE(hasLine(x, "</zera>     VENDA LIQUIDA                    50.00"));
    EXPECT_TRUE(hasLine(x, "</zera>     Cartao                            0.00"));
    EXPECT_TRUE(hasLine(x, "</zera>     Supervisor CARLOS"));
    EXPECT_TRUE(hasLine(x, "</zera>     Operador   MARIA"));
    EXPECT_TRUE(hasLine(x, "</ce>Mercado Bom Preço"));
    EXPECT_EQ(totals("Forma_Pagamento", "Dinheiro"), "50.00");
    EXPECT_EQ(totals("Clientes", "Clientes"), "002");
    // The staging file stays; the tally's working copy does not.
    EXPECT_EQ(plat::files::readText(kStaging).value_or(""), x);
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\LOG\CAIXA001\26030400.BAK)"));
}

TEST_F(XReading, WithoutAJournalPrintsTheTotalsAsTheyStand) {
    plat::GRAVAR_INI("Forma_Pagamento", "Dinheiro", "12.50", kTotals);
    X_LPT1(ctx, sale());
    ASSERT_EQ(agent.documents.size(), 1u);
    EXPECT_TRUE(hasLine(agent.documents[0], "</zera>     Dinheiro                         12.50"));
    EXPECT_EQ(totals("Forma_Pagamento", "Dinheiro"), "12.50");
}

TEST_F(XReading, TheSetupChoosesTheLayout) {
    (void)plat::files::writeLines(R"(C:\VARELO\DADOS\SETUP_M.CFG)", {"PIX"});  // set-up; the checks that follow show a failure
    sale().grid("GRID_PAG_MODALIDADES").setMaxRows(3);
    sale().grid("GRID_PAG_MODALIDADES").setCell(1, 1, "PIX");
    sale().grid("GRID_PAG_MODALIDADES").setCell(2, 1, "DINHEIRO");
    journal(kToday, closedSale("04/03/2026", "7.00", "PIX"));
    const Variant cases[] = {
        {"N", "S", "</zera>     Cheque                            0.00"},  // classic
        {"N", "SPE", "</zera> Cheque                0.00"},                 // 58 mm
        {"N", "sw", "</zera> Cheque                0.00"},
        {"S", "S", "</zera>     PIX                               7.00"},  // modalities
        {"S", "SPE", "</zera>     PIX                     7.00"},           // modalities, 58 mm
    };
    for (const auto& c : cases) {
        agent.documents.clear();
        ctx.SETUP0.set(S0::PAYMENT_MODALITIES, c.modalities);
        ctx.SETUP2.set(S2::PRINTER_MODE, c.printer);
        X_LPT1(ctx, sale());
        ASSERT_EQ(agent.documents.size(), 1u) << c.printer;
        EXPECT_TRUE(hasLine(agent.documents[0], c.line)) << c.modalities << c.printer << "\n" << agent.documents[0];
    }
    // No printout at all.
    agent.documents.clear();
    ctx.SETUP1.set(S1::NO_X_PRINTOUT, " s ");
    for (const char* modalities : {"N", "S"}) {
        ctx.SETUP0.set(S0::PAYMENT_MODALITIES, modalities);
        X_LPT1(ctx, sale());
    }
    X_NAO_FISCAL(ctx, sale());
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_FALSE(plat::files::exists(kPrinter));
}

TEST_F(XReading, OperatorFilterAfterTheFirstModalityX) {
    sale().grid("GRID_PAG_MODALIDADES").setMaxRows(2);
    sale().grid("GRID_PAG_MODALIDADES").setCell(1, 1, "DINHEIRO");
    ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "S");
    ctx.SETUP1.set(S1::X_CURRENT_OPERATOR_ONLY, "S");
    journal(kToday, join({closedSale("04/03/2026", "10.00", "DINHEIRO", "7"), closedSale("04/03/2026", "90.00", "DINHEIRO", "8")}));
    const std::string all = "</zera>     DINHEIRO                        100.00";
    const std::string mine = "</zera>     DINHEIRO                         10.00";
    X_LPT1(ctx, sale());
    X_LPT1(ctx, sale());
    ctx.authorisationFlag = auth::ZPrinting;  // as inside the Z, after it turned the filter off
    sale().xOperatorFilter = false;
    X_LPT1(ctx, sale());
    ASSERT_EQ(agent.documents.size(), 3u);
    EXPECT_TRUE(hasLine(agent.documents[0], all));
    EXPECT_TRUE(hasLine(agent.documents[1], mine));
    EXPECT_TRUE(hasLine(agent.documents[2], all));
    EXPECT_TRUE(hasLine(agent.documents[2], "</zera>               L E I T U R A    Z"));
}

TEST_F(XReading, ToTheServerInsteadOfThePrinter) {
    clock.setNow(plat::DateTime{2019, 3, 5, 14, 22, 10});
    ctx.SETUP1.set(S1::X_TO_SERVER, "S");
    const std::string rlx = R"(\\SERVIDOR\TRIVANO\LOG\CAIXA001\PDV_01_DE_05_03_2019_14_22_10.RLX)";
    EXPECT_EQ(serverReadingFile(ctx), rlx);

    // The server does not answer: nothing printed, nothing sent, and the operator is told.
    X_LPT1(ctx, sale());
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_FALSE(plat::files::exists(rlx));
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{std::string("Quelmar Sistemas: ") + kXNotSent});

    // It answers: the printout goes to the server, and the marker file is made.
    serverReachable();
    frontend.boxes.clear();
    X_LPT1(ctx, sale());
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_EQ(plat::files::readText(rlx).value_or("<none>"), plat::files::readText(kStaging).value_or(""));
    EXPECT_EQ(plat::files::readText(kMarkerFile).value_or(""), " \r\n");
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(XReading, DirectPrintGoesToThePrinterOnly) {
    ctx.SETUP2.set(S2::PRINTER_MODE, "N");
    sale().printerPath = kPrinter;
    (void)plat::files::writeLines(kStaging, {"an old X"});  // set-up; the checks that follow show a failure
    plat::GRAVAR_INI("Forma_Pagamento", "Dinheiro", "12.50", kTotals);
    journal(kToday, closedSale("04/03/2026", "50.00", "DINHEIRO"));  // not tallied
    ctx.authorisationFlag = auth::ZPrinting;
    X_NAO_FISCAL(ctx, sale());
    const auto printed = plat::files::readLines(kPrinter).value_or(std::vector<std::string>{});
    ASSERT_GT(printed.size(), 10u);
    EXPECT_EQ(printed[0], std::string(48, '*'));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "             L E I T U R A    Z"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "          Dinheiro                         12.50"),
              printed.end());
    EXPECT_EQ(ctx.authorisationFlag, 0);
    EXPECT_TRUE(agent.documents.empty());  // the stale staging file stays where it is

    // To the server: the lines just printed.
    serverReachable();
    ctx.SETUP1.set(S1::X_TO_SERVER, "S");
    (void)plat::files::remove(kPrinter);  // set-up; the checks that follow show a failure
    X_NAO_FISCAL(ctx, sale());
    EXPECT_EQ(plat::files::readText(serverReadingFile(ctx)).value_or("<none>"),
              plat::files::readText(kPrinter).value_or(""));
    EXPECT_TRUE(plat::files::isFile(kMarkerFile));
    EXPECT_TRUE(agent.documents.empty());
}

TEST_F(XReading, RegistrationFormGoesToThePrinter) {
    ctx.SETUP2.set(S2::PRINTER_MODE, "SD");
    IMPRIMIR_FICHA_PDV(ctx, sale());
    ASSERT_EQ(agent.documents.size(), 1u);
    EXPECT_TRUE(hasLine(agent.documents[0], "</ce>MERCADO BOM PRECO"));
    EXPECT_TRUE(hasLine(agent.documents[0], "</zera><n></ce>CAIXA:01 Operador(a): MARIA 04/03/2026"));
    EXPECT_TRUE(hasLine(agent.documents[0], "<c></ce>" + std::string(55, '=')));
    EXPECT_FALSE(plat::files::exists(kStaging));
    EXPECT_EQ(sale().label("Label1", 0).text(), "");
}

TEST_F(XReading, BadFilesNeverStopTheReading) {
    // A journal with a torn last line and garbage, and running totals that cannot be read or
    // written (a folder stands in their place): the reading still prints what it could count.
    ASSERT_TRUE(plat::files::writeBytes(journalOf(kToday), "\x01\x02\r\n011#0150.00#02x#MPDINHEIRO#OPERADOR:7\r\n"
                                                           "CLIENTE04/03/2026\r\n011#0199.00#0210:0"));
    (void)plat::files::remove(kTotals);  // set-up; the checks that follow show a failure
    (void)plat::files::makeFolders(kTotals);  // set-up; the checks that follow show a failure
    X_LPT1(ctx, sale());
    ASSERT_EQ(agent.documents.size(), 1u);
    EXPECT_TRUE(hasLine(agent.documents[0], "</zera>     Dinheiro                          0.00"));
    EXPECT_TRUE(plat::files::isFolder(kTotals));
}

TEST_F(XReading, ServerFolderOutOfReachOrNoMarker) {
    ctx.SETUP1.set(S1::X_TO_SERVER, "S");
    serverReachable();
    // The server answers, but its journal folder cannot be written: the operator is told.
    ctx.serverFolder = R"(\\OUTRO\NADA\)";
    root.put("unc/OUTRO", "a file where the share should be");
    X_LPT1(ctx, sale());
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{std::string("Quelmar Sistemas: ") + kXNotSent});
    EXPECT_TRUE(agent.documents.empty());

    // The marker file cannot be made (a file stands where its folder goes): the program ends.
    frontend.boxes.clear();
    ctx.serverFolder = shifts_test::kServer;
    std::filesystem::remove_all(root / "c/VARELO/DADOS/FISCAL");
    root.put("c/VARELO/DADOS/FISCAL", "not a folder");
    EXPECT_THROW(X_LPT1(ctx, sale()), ui::ProgramEnd);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_NE(frontend.boxes[0].find("CRIAR MANUALMENTE A PASTA"), std::string::npos);
}
