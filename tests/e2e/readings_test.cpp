// The X and Z readings and the exit menu on the demo store, with the printing agent stand-in:
// two sales, then the readings from the menu (F3).
#include <sstream>
#include <string>

#include "app/headless.h"
#include "peers/lib/in_process.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "registration_fixture.h"
#include "shifts/notices.h"
#include "core/setup_index.h"

using namespace registration_e2e;
using namespace till;
namespace files = plat::files;

namespace {

const std::string kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
const std::string kArchive = R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260304.TXT)";
const std::string kServerLog = R"(\\SERVIDOR\TRIVANO\LOG\CAIXA001\)";
// Two sales paid in cash: 27.90 and 5.49.
const std::string kTwoSales = std::string(kLogin) + "type " + kRice + "\nkey ENTER\nkey PGDN\nkey ENTER\n" + "type " +
                              kMilk + "\nkey ENTER\nkey PGDN\nkey ENTER\n";
// The menu with an option chosen from the preselected operator exit: steps up, then OK.
std::string menu(int stepsUp) {
    std::string s = "key F3\n";
    for (int i = 0; i < stepsUp; ++i) s += "key UP\n";
    return s + "key ENTER\n";
}
const std::string kSwitchOff = menu(3), kXReading = menu(2), kZReading = menu(1), kOperatorExit = menu(0);
constexpr const char* kSupervisor = "type 9876\nkey ENTER\n";

class Readings : public RegistrationRun {
protected:
    // The run with the stand-ins of the monitor and the printing agent, as the till runs headless.
    TillRun runWithAgent(const std::string& script, plat::DateTime now = plat::DateTime{2026, 3, 4, 10, 0, 0}) {
        std::istringstream in(script + "show\n");
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = now;
        TillRun r;
        r.status = app::runHeadless(options, in, out, err, [](app::Services& s) { tools::startTillWithStandIns(s); });
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    static std::string archive() { return files::readText(kArchive).value_or(""); }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(Readings, XFromTheMenuRecountsAndPrints) {
    // The running totals on file say otherwise: the X recounts the journal.
    const auto r = runWithAgent(kTwoSales + "show\n" + kXReading);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string printed = archive();
    // Besides the drawer openings of the two cash sales, one document: the X.
    EXPECT_EQ(count(printed, "===== DOCUMENTO") - count(printed, "[GAVETA ABERTA]"), 1) << printed;
    EXPECT_EQ(count(printed, "               L E I T U R A    X\r\n"), 1) << printed;
    EXPECT_EQ(count(printed, "     VENDA BRUTA                      33.39\r\n"), 1);
    EXPECT_EQ(count(printed, "     Clientes                          0002\r\n"), 1);
    EXPECT_EQ(plat::LER_INI("Clientes", "Clientes", kTotals), "002");
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Dinheiro", kTotals), "33.39");
    EXPECT_EQ(control(r, "Label1(0)"), "C O N T I N U E");
}

TEST_F(Readings, XToTheServer) {
    setup1(S1::X_TO_SERVER, "S");
    const auto r = runWithAgent(kTwoSales + kXReading);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(count(archive(), "L E I T U R A"), 0);  // sent instead of printed
    const auto sent = files::list(kServerLog, "PDV_01_DE_04_03_2026_10_00_*.RLX");
    ASSERT_EQ(sent.size(), 1u) << r.out;
    const std::string copy = files::readText(kServerLog + sent[0]).value_or("");
    EXPECT_EQ(count(copy, "</zera>               L E I T U R A    X"), 1) << copy;
    EXPECT_TRUE(files::isFile(R"(C:\VARELO\DADOS\FISCAL\RETORNO.TXT)"));
}

TEST_F(Readings, XToAServerOutOfReach) {
    setup1(S1::X_TO_SERVER, "S");
    ASSERT_EQ(runWithAgent(kTwoSales).status, 0);  // the till has its own copies of the setup now
    std::filesystem::remove_all(root / "unc");
    const auto r = runWithAgent(std::string(kLogin) + kXReading);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("O 'X' NÃO FOI ENVIADO PARA O SERVIDOR."), std::string::npos) << r.out;
    EXPECT_EQ(count(archive(), "L E I T U R A"), 0);
    EXPECT_TRUE(files::isFile(R"(C:\Q7NFCE\acbr_comando_X.txt)"));  // the printout stays in the print folder
}

TEST_F(Readings, ZDeclinedMarksNothing) {
    const auto r = runWithAgent(kTwoSales + kZReading + kSupervisor + "answer NO\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("END"), std::string::npos);
    EXPECT_NE(plat::LER_INI("Variaveis", "Reducao_Z", kTotals), "1");
    EXPECT_EQ(count(archive(), "L E I T U R A"), 0);
}

TEST_F(Readings, ZConfirmedEndsTheDay) {
    const std::string yesterday = R"(C:\VARELO\LOG\CAIXA001\26030300.LOG)";
    (void)files::makeFolders(R"(C:\VARELO\LOG\CAIXA001)");  // set-up; the checks that follow show a failure
    ASSERT_TRUE(files::writeLines(yesterday, {"MAQ 1#", "CLIENTE03/03/2026"}));
    const auto r = runWithAgent(kTwoSales + kZReading + kSupervisor + "answer YES\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("END"), std::string::npos);
    EXPECT_EQ(r.out.find("SHUTDOWN"), std::string::npos);
    EXPECT_EQ(plat::LER_INI("Variaveis", "Reducao_Z", kTotals), "1");
    EXPECT_EQ(plat::LER_INI("REDUZIU", "REDUZIU_Z", R"(C:\VARELO\DADOS\IMPRESSORA.INI)"), "1");
    const std::string printed = archive();
    EXPECT_EQ(count(printed, "               L E I T U R A    Z\r\n"), 1) << printed;
    EXPECT_EQ(count(printed, "     Dinheiro                         33.39\r\n"), 1);
    EXPECT_TRUE(files::isFile(kServerLog + "26030400.LOG"));
    EXPECT_TRUE(files::isFile(kServerLog + "26030300.LOG"));
    // The next start refuses to sell today.
    const auto next = runWithAgent(std::string(kLogin) + "type " + kRice + "\nkey ENTER\n");
    EXPECT_EQ(control(next, "Label1(0)"), "FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ") << next.out;
}

TEST_F(Readings, ZTwice) {
    setup1(S1::Z_TWICE, "S");
    const auto r = runWithAgent(kTwoSales + kZReading + kSupervisor + "answer YES\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(count(archive(), "L E I T U R A    Z"), 2);
    EXPECT_NE(r.out.find("END"), std::string::npos);
}

TEST_F(Readings, ZSwitchesTheComputerOff) {
    setup1(S1::SHUTDOWN_AFTER_Z, "S");
    const auto r = runWithAgent(kTwoSales + kZReading + kSupervisor + "answer YES\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(count(archive(), "L E I T U R A    Z"), 1);
    EXPECT_NE(r.out.find("SHUTDOWN\nEND"), std::string::npos) << r.out;
}

TEST_F(Readings, ZWithATypedDate) {
    setup1(S1::Z_ASKS_DATE, "S");
    (void)files::makeFolders(R"(C:\VARELO\LOG\CAIXA001)");  // set-up; the checks that follow show a failure
    ASSERT_TRUE(files::writeLines(R"(C:\VARELO\LOG\CAIXA001\26030100.LOG)",
                                  {"MAQ 1#", "011#017.00#0210:00#0301/03/2026#MPDINHEIRO#OPERADOR:1", "CLIENTE01/03/2026"}));
    const auto r = runWithAgent(kTwoSales + kZReading + kSupervisor + "answer 01/03/2026\nanswer YES\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The reprint of 1 March, archived on its day; then today's Z with the same date line.
    const std::string reprint = files::readText(R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260301.TXT)").value_or("");
    EXPECT_EQ(count(reprint, "     Dinheiro                          7.00\r\n"), 1) << reprint;
    EXPECT_EQ(count(reprint, "              01/03/2026\r\n"), 1);
    const std::string today = archive();
    EXPECT_EQ(count(today, "     Dinheiro                         33.39\r\n"), 1) << today;
    EXPECT_EQ(count(today, "              01/03/2026\r\n"), 1) << today;
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Dinheiro", kTotals), "33.39");
}

TEST_F(Readings, OperatorExitInEveryPrinterMode) {
    for (const char* mode : {"N", "X", ""}) {
        SCOPED_TRACE(mode);
        setCell(at(kTillData, "SETUP2.CFG"), S2::PRINTER_MODE, mode);
        const auto r = runWithAgent(std::string(kLogin) + kOperatorExit);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.rfind("FORM FECHADO"), std::string::npos) << r.out;
        EXPECT_GT(r.out.rfind("FORM FECHADO"), r.out.rfind("FORM ABERTO")) << r.out;
    }
}

TEST_F(Readings, OperatorExitWithItsSupervisorAndItsX) {
    setup1(S1::EXIT_NEEDS_SUPERVISOR, "S");
    setup1(S1::EXIT_PRINTS_X, "S");
    setup1(SetupKey{Table::SETUP1, notices::OPERATOR_EXIT.number, Read::Raw}, "1");
    // Refused (a wrong password): the operator stays, and no notice is left behind.
    auto r = runWithAgent(std::string(kLogin) + kOperatorExit + "type 1111\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_GT(r.out.rfind("FORM ABERTO"), r.out.rfind("FORM FECHADO"));
    EXPECT_EQ(count(archive(), "L E I T U R A"), 0);
    auto db = plat::Database::open(at(kServerData, "AVISOS.mdb"));
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->query("SELECT CODIGO FROM TABESTATLOG").value_or(std::vector<std::vector<std::optional<std::string>>>{1}).empty());
    // Authorised: an X, then the closed-till screen.
    r = runWithAgent(std::string(kLogin) + kOperatorExit + kSupervisor);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_GT(r.out.rfind("FORM FECHADO"), r.out.rfind("FORM ABERTO"));
    EXPECT_EQ(count(archive(), "L E I T U R A    X"), 1);
}
