// The till killed before each file-changing call of a step (a child process that ends there at
// once, as under kill -9), then started again on the same files and the sale finished. After
// every kill: the journal holds each sale once, a sale's items add up to its total (items the
// restart took off count off), the day's totals and the cash of the day match the journal, the
// restart never reads the day as "a Z is due", and the till sells.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "platform/amount.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/temp_root.h"
#include "platform/text.h"
#include "startup_fixture.h"

namespace {

namespace files = plat::files;
using plat::Amount;
using Lines = std::vector<std::string>;

constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";
constexpr const char* kRice = "type 7891910588138\nkey ENTER\n";  // 27.90
constexpr const char* kMilk = "type 7891910079810\nkey ENTER\n";  // 5.49
constexpr const char* kCashFifty = "key PGDN\ntype 50\nkey ENTER\n";
// The fixed grid: card 10.00, then 50.00 in cash for the rest.
constexpr const char* kGridCardAndCash = "key INS\ntype 10\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\ntype 50\nkey ENTER\n";
const plat::DateTime kToday{2026, 3, 4, 10, 0, 0};
constexpr const char* kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
constexpr const char* kCash = R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)";

// The demo store in a fresh root; `sellingToday`: the day already started (no questions).
struct Store {
    explicit Store(bool sellingToday) {
        std::filesystem::copy(startup_e2e::kDemo, root.dir(), std::filesystem::copy_options::recursive);
        if (sellingToday) EXPECT_TRUE(files::writeLines(kTotals, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"}));
        // The template of a store that reduced yesterday.
        else EXPECT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\INI_LPT.INI)",
                                           {"[Variaveis]", "Reducao_Z=0", "[DATA_ULTIMO_Z]", "DATA_Z=03/03/2026"}));
    }
    TempRoot root;
};

std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    app::HeadlessOptions options;
    options.now = kToday;
    const int status = app::runHeadless(options, in, out, err, [](app::Services& s) { app::startTill(s); });
    EXPECT_EQ(status, 0) << out.str() << err.str();
    return out.str();
}

// File-changing calls of a script run whole (counted from the start of the program).
int changesOf(const std::string& script) {
    files::testing::killBefore(1 << 30);
    (void)run(script);
    const int n = files::testing::changes();
    files::testing::reset();
    return n;
}

// The script in a child process killed before its n-th file-changing call. True when it was.
bool killedAt(const std::string& script, int n) {
    const pid_t child = ::fork();
    if (child == 0) {
        files::testing::killBefore(n);
        ::testing::GTEST_FLAG(catch_exceptions) = false;
        (void)run(script);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == files::testing::kKilledExitCode;
}

Amount field01(const std::string& r) {
    const size_t from = r.find("#01") + 3;
    return plat::ValAmount(r.substr(from, r.find('#', from) - from));
}
Amount field06(const std::string& r) {
    const size_t from = r.find("#06") + 3;
    return plat::ValAmount(r.substr(from, r.find('#', from) - from));
}

// Every invariant of the files once the till stopped.
void checkFiles(const std::string& trace) {
    const auto read = till::journal::readJournal(till::journal::saleJournal("1", kToday));
    ASSERT_TRUE(read) << trace;
    int closings = 0, ends = 0;
    Amount totals, items;
    bool open = false;
    auto endSale = [&](bool closed, Amount total) {
        if (closed) EXPECT_EQ(items, total) << trace;
        else EXPECT_EQ(items, Amount{}) << trace << ": a sale left open keeps items";
        items = {};
    };
    Amount saleTotal;
    bool saleClosed = false;
    for (const auto& r : read->records) {
        if (r.starts_with("MAQ ")) {
            if (open) endSale(saleClosed, saleTotal);
            open = true;
            saleClosed = false;
        } else if (r.starts_with("062,")) {
            items += field06(r);
        } else if (r.starts_with("017,")) {
            const Amount v = field06(r);  // written negative or positive
            items -= v < Amount{} ? Amount{} - v : v;
        } else if (r.starts_with("099#")) {
            EXPECT_FALSE(saleClosed) << trace << ": a sale closed twice";
            saleClosed = true;
            saleTotal = field01(r);
            totals += saleTotal;
            ++closings;
        } else if (r.starts_with("CLIENTE")) {
            ++ends;
        } else if (r.starts_with("011#")) {
            EXPECT_EQ(r.find("#02#03#"), std::string::npos) << trace << ": a closing record without time and date";
        }
    }
    if (open) endSale(saleClosed, saleTotal);
    EXPECT_EQ(ends, closings) << trace;
    EXPECT_EQ(plat::ValInt(plat::LER_INI("Clientes", "Clientes", kTotals)), closings) << trace;
    Amount tendered;
    for (const char* k : {"Dinheiro", "Cartao", "Cheque", "Ticket", "Outros"})
        tendered += plat::ValAmount(plat::LER_INI("Forma_Pagamento", k, kTotals));
    EXPECT_EQ(tendered, totals) << trace;
    EXPECT_EQ(plat::ValAmount(plat::Trim(files::firstLine(kCash).value_or("0"))),
              plat::ValAmount(plat::LER_INI("Forma_Pagamento", "Dinheiro", kTotals)))
        << trace;
}

struct Scenario {
    const char* name;
    bool sellingToday;
    std::string before;  // run whole before the step
    std::string step;    // killed before each of its file-changing calls
    std::string finish;  // pays a sale continued after the restart
};

void killEveryStep(const Scenario& sc) {
    int first = 0, last = 0;
    {
        Store s(sc.sellingToday);
        first = changesOf(sc.before);
    }
    {
        Store s(sc.sellingToday);
        last = changesOf(sc.before + sc.step);
    }
    ASSERT_GT(last, first) << sc.name;
    for (int n = first + 1; n <= last; ++n) {
        const std::string trace = std::string(sc.name) + ", killed before file change " + std::to_string(n);
        SCOPED_TRACE(trace);
        Store s(sc.sellingToday);
        ASSERT_TRUE(killedAt(sc.before + sc.step, n));
        const bool dayStarted = plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTotals) == "04/03/2026";
        // The restart: what it continues, then a sale of its own.
        const std::string again = run(std::string(kLogin) + "show\n");
        EXPECT_EQ(again.find("EMITIR REDU"), std::string::npos) << again;
        // Killed before the day's date was written: the questions are asked again.
        EXPECT_EQ(again.find("HOJE SÃO?") != std::string::npos, !dayStarted) << again;
        const bool continued = again.find("PODE CONTINUAR") != std::string::npos;
        const std::string after = run(std::string(kLogin) + (continued ? sc.finish : "") + kRice + kCashFifty + "show\n");
        EXPECT_NE(after.find("Label1(0): CAIXA LIVRE"), std::string::npos) << after;
        checkFiles(trace);
    }
}

}  // namespace

TEST(KillAndRestart, FirstLoginOfADayWithItsQuestions) {
    killEveryStep({"first login", false, "", kLogin, kCashFifty});
}

TEST(KillAndRestart, Registration) {
    killEveryStep({"first item", true, kLogin, kRice, kCashFifty});
    killEveryStep({"second item", true, std::string(kLogin) + kRice, kMilk, kCashFifty});
}

TEST(KillAndRestart, CashClosingWithChange) {
    killEveryStep({"cash closing", true, std::string(kLogin) + kRice + kMilk, kCashFifty, kCashFifty});
}

TEST(KillAndRestart, FixedGridClosing) {
    killEveryStep({"fixed grid", true, std::string(kLogin) + kRice + kMilk, kGridCardAndCash, kCashFifty});
}
