// Whole-till runs on a copy of the demo store: opening the till from the closed-till screen,
// with and without a supervisor, and the ways the opening ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/temp_root.h"
#include "shifts/notices.h"
#include "core/setup_index.h"

using namespace till;
namespace files = plat::files;

namespace {

// The demo store under the folder named by VARELO_SOURCE_DIR; each test copies it into its own
// temporary root, so no run ever changes the tree itself.
const std::filesystem::path kDemo = std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root";
// Server paths as the till names them; the tests read and write them through plat::files rather
// than std::filesystem.
constexpr const char* kServerSetup1 = R"(\\SERVIDOR\TRIVANO\DADOS\SETUP1.CFG)";
constexpr const char* kNotices = R"(\\SERVIDOR\TRIVANO\DADOS\AVISOS.mdb)";

// A status of -1 stays only if runHeadless was never reached.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Each test gets a fresh copy of the demo store, so settings changed by setup1 or files written by
// a run never leak into another test.
class ShiftsOpening : public ::testing::Test {
protected:
    // root is a member, so it is constructed before this body runs and its folder already exists
    // for the copy; a failing copy throws and stops the test in its setup.
    ShiftsOpening() { std::filesystem::copy(kDemo, root.dir(), std::filesystem::copy_options::recursive); }

    // Changes a line of the server's SETUP1.CFG (after its stamp), which the till copies at start.
    void setup1(const SetupKey& key, const std::string& value) {
        // readLines yields nothing when the file cannot be read, and the ASSERT then leaves setup1
        // at once.
        auto lines = files::readLines(kServerSetup1);
        ASSERT_TRUE(lines);
        // key.index is used as a zero-based line number; the check means setup1 only ever replaces
        // an existing line and never appends one.
        ASSERT_LT(static_cast<size_t>(key.index), lines->size());
        (*lines)[static_cast<size_t>(key.index)] = value;
        ASSERT_TRUE(files::writeLines(kServerSetup1, *lines));
    }

    // The script is the run's whole input, one command per line; the fixed clock makes the date
    // and time prompts show known defaults.
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        RunResult r;
        // app::startTill is the entry point the headless runner drives; status, output and error
        // text are handed back together for the assertions.
        r.status = app::runHeadless(options, in, out, err, app::startTill);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    TempRoot root;
};

// A setup key built from the start-of-work notice's number in S1::TABLE, read raw, so setup1 can
// switch that notice on.
const SetupKey kStartOfWorkNotice{S1::TABLE, notices::START_OF_WORK.number, Read::Raw};

// A supervisor's password is refused on the operator screen before the operator's own is accepted.
TEST_F(ShiftsOpening, TheDemoOperatorOpensTheTillAndTheSaleScreenTakesOver) {
    const auto r = run(
        "key ENTER\n"
        "expect Label3 = DIGITE A SENHA OU USE O CARTÃO\n"
        "type 4321\n"  // ANA is a supervisor, not an operator
        "key ENTER\n"
        "expect Label4 = ERRADO\n"
        "type 1234\n"
        "show\n"
        "key ENTER\n"
        "show\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "FORM FECHADO shown\n"
              "FORM OP_FECH shown\n"
              "FORM OP_FECH\n"
              "Label1: OPERADOR(A)\n"
              "Label3: DIGITE A SENHA OU USE O CARTÃO\n"
              "Text1: ****\n"  // the wrong text was replaced, and what is typed never shows
              "Label4: ERRADO\n"
              "Command1: OK\n"
              "Label5: 3 x PESQUISA\n"
              "FORM OP_FECH hidden\n"
              // A first start on this day: the sale screen asks for the date and the time.
              "INPUTBOX ATENÇÃO: HOJE SÃO? -> \"04/03/2026\" (default)\n"
              "INPUTBOX ATENÇÃO: CONFIRA A HORA: Máximo de 5 minutos de diferença. -> \"10:00\" (default)\n"
              "FORM ABERTO shown\n"
              "FORM FECHADO hidden\n"
              "FORM ABERTO\n"
              "Label4: 04/03/2026  10:00:00\n"
              "Label5: 0perador(a) MARIA\n"
              "Label1(0): CAIXA LIVRE\n"
              "Label8: Tecle a letra F para vender p/funcionário\n"
              "Text1(0):\n"
              "Label3(0):\n"
              "Image1: \\\\SERVIDOR\\TRIVANO\\DADOS\\LOGO.BMP\n"
              "Label2: F1 - AJUDA\n"
              "Label6: nNNSNN Série: 1 V:1.0 PAF   LPT1 \n"
              "Label19: Reimprimir a última nota\n"
              "Image3:\nImage4:\nImage6:\nImage7:\n");
    // Starting work needs no supervisor in the demo, and no notice was posted.
    EXPECT_FALSE(files::exists(R"(\\SERVIDOR\TRIVANO\DADOS\AVISOS.db)"));
}

// Both words run on the same copied root, one after the other.
TEST_F(ShiftsOpening, SairInAnyCaseEndsTheProgram) {
    for (const char* word : {"SAIR", "sair"}) {
        const auto r = run(std::string("type ") + word + "\nkey ENTER\nshow\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "FORM FECHADO shown\nEND\n") << word;
    }
}

// Two wrong codes and then a supervisor's card move the till to the price check, and Esc there
// ends the program without ever opening the till.
TEST_F(ShiftsOpening, ThreeWrongCodesLeaveThePriceCheckAndEnd) {
    const auto r = run(
        "key ENTER\n"
        "type 1\nkey ENTER\n"
        "type 2\nkey ENTER\n"
        "type 9000010\nkey ENTER\n"  // a supervisor's card
        "key ESC\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // If the price-check form never shows, find gives npos and substr keeps the whole output, so
    // the failure prints everything that was shown.
    EXPECT_EQ(r.out.substr(0, r.out.find("FORM PESQ_FECH shown")),
              "FORM FECHADO shown\nFORM OP_FECH shown\nFORM FECHADO hidden\nFORM OP_FECH hidden\n");
    EXPECT_NE(r.out.find("FORM PESQ_FECH hidden\nEND\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ABERTO"), std::string::npos);
}

// With identification mode 2 the prompt asks only for the card, and the operator's password is
// refused as wrong.
TEST_F(ShiftsOpening, CardOnlyModeRefusesThePasswordAndTakesTheCard) {
    setup1(S1::IDENTIFICATION_MODE, "2");
    const auto r = run(
        "key ENTER\n"
        "expect Label3 = USE O CARTÃO\n"
        "type 1234\nkey ENTER\n"
        "expect Label4 = ERRADO\n"
        "type 1000002\nkey ENTER\n"  // JOÃO's badge
        "show\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("FORM ABERTO shown\n"), std::string::npos) << r.out;
}

// Starting work now needs a supervisor, and the start-of-work notice is switched on.
TEST_F(ShiftsOpening, ASupervisorAuthorisesTheStartOfWorkAndTheNoticeIsWithdrawn) {
    setup1(S1::START_NEEDS_SUPERVISOR, "S");
    setup1(kStartOfWorkNotice, "S");
    const auto r = run(
        "key ENTER\n"
        "expect Label2 = INICIAR TRABALHO\n"
        "type 9876\nkey ENTER\n"
        "type 1234\nkey ENTER\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "FORM FECHADO shown\n"
              "FORM superv shown\n"
              "FORM superv hidden\n"
              "FORM OP_FECH shown\n"
              "FORM OP_FECH hidden\n"
              "INPUTBOX ATENÇÃO: HOJE SÃO? -> \"04/03/2026\" (default)\n"
              "INPUTBOX ATENÇÃO: CONFIRA A HORA: Máximo de 5 minutos de diferença. -> \"10:00\" (default)\n"
              "FORM ABERTO shown\n"
              "FORM FECHADO hidden\n");
    // The notice went into a new AVISOS.db of the server and was withdrawn.
    auto db = plat::Database::open(kNotices);
    ASSERT_TRUE(db);
    // A row for TABESTATLOG in sqlite_sequence shows that a row was once inserted with an
    // autoincrement key, while the empty table shows it was removed again.
    const auto rows = db->query("SELECT seq FROM sqlite_sequence WHERE name = 'TABESTATLOG'");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
    EXPECT_EQ(db->query("SELECT * FROM TABESTATLOG")->size(), 0u);
}

// Only an operator's password is given where a supervisor's is wanted, so the run ends after the
// message.
TEST_F(ShiftsOpening, ARefusedSupervisorEndsTheProgram) {
    setup1(S1::START_NEEDS_SUPERVISOR, "S");
    const auto r = run(
        "key ENTER\n"
        "type 1234\nkey ENTER\n");  // an operator's password
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "FORM FECHADO shown\n"
              "FORM superv shown\n"
              "FORM superv hidden\n"
              "MSGBOX Quelmar Sistemas: SENHA INCORRETA -> OK (default)\n"
              "END\n");
}

}  // namespace
