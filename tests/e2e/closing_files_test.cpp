// Whole sales on the demo store, in its non-fiscal mode, and every file the closing leaves: the
// day's sale journal, the running totals, the cash of the day, the printer file and the server's
// copy of the journal, compared byte for byte with the files kept in tests/e2e/expected/<case>/.
//
// To make the expected files again after a deliberate change of a layout, run the test with
// VARELO_UPDATE_EXPECTED=1 in the environment: it writes what this run produced into the
// expected folder instead of comparing. Then read every changed line before keeping it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/paths.h"
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

const std::filesystem::path kExpected = std::filesystem::path(VARELO_SOURCE_DIR) / "tests" / "e2e" / "expected";

// The files compared, as the till names them, and their names in the expected folder.
struct ComparedFile {
    const char* tillPath;
    const char* expectedName;
};
constexpr ComparedFile kJournal{R"(C:\VARELO\LOG\CAIXA001\26030400.LOG)", "26030400.LOG"};
constexpr ComparedFile kTotals{R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)", "INI_LPT_04_03_26.INI"};
constexpr ComparedFile kCash{R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)", "DINHEIRO_040326.TXT"};
constexpr ComparedFile kPrinter{R"(C:\VARELO\IMPRESSORA.TXT)", "IMPRESSORA.TXT"};
constexpr ComparedFile kServerJournal{R"(\\SERVIDOR\TRIVANO\LOG\CAIXA001\26030400.LOG)", "server_26030400.LOG"};
constexpr const char* kServerJournalPath = R"(\\SERVIDOR\TRIVANO\LOG\CAIXA001\26030400.LOG)";

// ARROZ 27.90, LEITE 5.49 and FEIJÃO 8.99: 42.38.
constexpr const char* kThreeItems = "type 7891910588138\nkey ENTER\ntype 7891910079810\nkey ENTER\n"
                                    "type 7896415797306\nkey ENTER\n";
// Cash key, 50.00 received: 7.62 change.
constexpr const char* kCashFifty = "key PGDN\ntype 50\nkey ENTER\n";

class ClosingFiles : public RegistrationRun {
protected:
    // The journal goes to the server after every closing (the demo store waits for every fifth).
    ClosingFiles() { setup1(till::S1::SYNC_INTERVAL, "1"); }

    static bool updating() {
        const char* v = std::getenv("VARELO_UPDATE_EXPECTED");
        return v && std::string(v) == "1";
    }
    static std::string readExpected(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing expected file " + path.string() + ">";
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Each file of the till against its expected bytes (or written there when updating).
    void compare(const std::string& caseName, std::initializer_list<ComparedFile> files) {
        const auto folder = kExpected / caseName;
        for (const auto& f : files) {
            const auto produced = plat::files::readBytes(f.tillPath);
            ASSERT_TRUE(produced) << f.tillPath << " was not written";
            if (updating()) {
                std::filesystem::create_directories(folder);
                std::ofstream(folder / f.expectedName, std::ios::binary) << *produced;
                continue;
            }
            EXPECT_EQ(*produced, readExpected(folder / f.expectedName)) << caseName << ": " << f.tillPath;
        }
    }
    // The whole server share away (as if the server were switched off), and back.
    void serverAway() { std::filesystem::rename(root.dir() / "unc" / "SERVIDOR", root.dir() / "unc" / "SERVIDOR.off"); }
    void serverBack() { std::filesystem::rename(root.dir() / "unc" / "SERVIDOR.off", root.dir() / "unc" / "SERVIDOR"); }
};

TEST_F(ClosingFiles, ThreeItemsPaidInCashWithChange) {
    const auto r = sell(std::string(kThreeItems) + kCashFifty);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
    EXPECT_EQ(control(r, "Text1(0)"), "TROCO: 7.62");
    compare("cash_with_change", {kJournal, kTotals, kCash, kPrinter, kServerJournal});
}

TEST_F(ClosingFiles, TheFixedGridWithCardAndCashWithChange) {
    // Card 10.00; the cash row proposes 32.38; 50.00 typed: 17.62 change, 32.38 of cash kept.
    const auto r = sell(std::string(kThreeItems) +
                        "key INS\ntype 10\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\n"
                        "expect GRID_PAGAMENTO = 32.38\ntype 50\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
    EXPECT_EQ(control(r, "Text1(0)"), "TROCO: 17.62");
    compare("fixed_grid_card_and_cash", {kJournal, kTotals, kCash, kPrinter, kServerJournal});
}

// The server goes away after the till has its copies: the closing ends as always and keeps
// everything on the till; the next closing with the server back hands it the whole journal.
TEST_F(ClosingFiles, TheServerUnreachableAtTheClosing) {
    ASSERT_EQ(run(std::string(kLogin)).status, 0);  // the till's own copies of the setup and base
    serverAway();
    const auto away = sell(std::string(kThreeItems) + kCashFifty);
    ASSERT_EQ(away.status, 0) << away.out << away.err;
    EXPECT_EQ(control(away, "Label1(0)"), "CAIXA LIVRE");
    EXPECT_FALSE(plat::files::exists(kServerJournalPath));
    compare("server_unreachable", {kJournal, kTotals, kCash, kPrinter});
    serverBack();
    EXPECT_FALSE(plat::files::exists(kServerJournalPath));

    const auto back = sell(std::string(kThreeItems) + kCashFifty);
    ASSERT_EQ(back.status, 0) << back.out << back.err;
    EXPECT_EQ(control(back, "Label1(0)"), "CAIXA LIVRE");
    compare("server_back", {kJournal, kTotals, kCash, kPrinter, kServerJournal});
}

}  // namespace
