// Numbers read from the till's files that do not fit their limit are damaged values: refused
// with a line in the problems log naming the file and the value, never wrapped; the file stays
// as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/nfce_counter.h"
#include "journal/journal_paths.h"
#include "journal/running_totals.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/problems_log.h"
#include "platform/temp_root.h"
#include "platform/text.h"
#include "sale/print_queue.h"
#include "sale/recovery_copy.h"
#include "sale/sale_screen_files.h"

using namespace till;
using plat::Amount;
namespace files = plat::files;

namespace {

// Amounts near 999999999999.99 are the cases where adding to a value that itself parses overflows;
// kHuge fails earlier, when it is read.
constexpr const char* kHuge = "99999999999999999999";  // past the 64-bit range

// Unwraps the parse result without a check, so it is only given literals that parse.
Amount A(const char* text) { return Amount::parse(text).value(); }

// Each test reads the problems log for the fixed day of the virtual clock, so no log path depends
// on the real date.
struct FileNumbers : ::testing::Test {
    FileNumbers() {
        // The log takes its date from this clock, so logPath(clock.now()) names the file the code
        // under test writes to.
        plat::problems::useClock(&clock);
        // Creates c/VARELO/DADOS under the temporary root before any case writes its file there.
        root.folder("c/VARELO/DADOS");
    }
    // Detaches the clock in the destructor body, before the clock member is destroyed, so the log
    // no longer points at it.
    ~FileNumbers() override { plat::problems::useClock(nullptr); }
    // Returns an empty string when the day's log was never written, which is how a case that must
    // log nothing passes.
    std::string problems() {
        return files::readText(plat::problems::logPath(clock.now())).value_or("");
    }
    TempRoot root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 4, 10, 0, 0}};
};

}  // namespace

// Each number-bearing file with a value that fits and one that does not; what the till makes of
// it, and the file afterwards.
TEST_F(FileNumbers, ValuesBeyondTheirLimitAreRefusedNeverWrapped) {
    // The cash file, the totals file and the totals object are all derived from the same fixed
    // date, so every case below uses one set of paths.
    const std::string cash = cashOfTheDayFile(clock.now());
    const std::string totals = journal::runningTotalsFile(clock.now());
    const auto day = journal::RunningTotals::ofDay(clock.now());
    // Every case overwrites one file with its lines, runs act and compares the result text;
    // damaged says whether the log must name that file.
    struct Case {
        std::string name, file;
        std::vector<std::string> lines;
        std::function<std::string()> act;  // what the till makes of the file
        std::string expected;
        bool damaged;
    };
    // Clientes stays 3 unless the key under test is Clientes itself; iniWith("Dinheiro", "5.00")
    // plus a 10.00 cash sale and one more customer gives "written 15.00 4".
    const auto iniWith = [](const char* key, const std::string& value) {
        return std::vector<std::string>{"[Forma_Pagamento]", std::string(key) + "=" + value, "[Clientes]",
                                        "Clientes=" + std::string(std::string(key) == "Clientes" ? value : "3")};
    };
    // Records a 10.00 cash sale and then reports whether it was written, with the Dinheiro and
    // Clientes texts read back from the file.
    const auto sale = [&] {
        journal::SalePayment p;
        p.cash = p.total = A("10");
        const std::string written = day.recordSale(p) ? "written " : "not written ";
        return written + day.text("Forma_Pagamento", "Dinheiro") + " " + day.text("Clientes", "Clientes");
    };
    // A copy that fails to parse reads "damaged"; these rows expect no log line, so this parser
    // refuses without logging.
    const auto copyTotal = [] {
        const auto copy = parseRecoveryCopy(files::readLines(kRecoveryCopy).value_or(std::vector<std::string>{}));
        return copy ? plat::Format(copy->TOTAL_DA_VENDA, "0.00") + " " + std::to_string(copy->QTD_ITENS) : "damaged";
    };
    // A refusal leaves the file alone, so its first line still shows the old value; 150.00 plus 10
    // is written back as 160.00.
    const auto addCash = [&] {
        const std::string added = addToCashOfTheDay(clock.now(), A("10")) ? "added " : "refused ";
        return added + files::firstLine(cash).value_or("");
    };
    const std::string kCounter = R"(C:\VARELO\DADOS\CX001_NFCE.txt)";
    const auto lastNumber = [&] { return std::to_string(fiscal::lastNfceNumber(kCounter)); };
    // The counters read a damaged value as 0. In the day's totals a damaged entry keeps its text
    // while the sale is still recorded, and the other entries are still updated.
    const Case cases[] = {
        {"cash of the day", cash, {"150.00"}, addCash, "added 160.00", false},
        {"cash of the day", cash, {kHuge}, addCash, std::string("refused ") + kHuge, true},
        {"cash of the day", cash, {"999999999999.99"}, addCash, "refused 999999999999.99", true},  // the sum would not fit
        {"item counter", kItemCounterFile, {"41"}, [] { return std::to_string(PrintQueue::itemCounter()); }, "41", false},
        {"item counter", kItemCounterFile, {kHuge}, [] { return std::to_string(PrintQueue::itemCounter()); }, "0", true},
        {"NFC-e counter", kCounter, {"[COO]", "CUPOM=000000041"}, lastNumber, "41", false},
        {"NFC-e counter", kCounter, {"[COO]", "CUPOM=999999999"}, lastNumber, "0", true},  // no next number fits
        {"NFC-e counter", kCounter, {"[COO]", std::string("CUPOM=") + kHuge}, lastNumber, "0", true},
        {"recovery copy", kRecoveryCopy, {"x", "FIM", "2", "45.88", "0"}, copyTotal, "45.88 2", false},
        {"recovery copy", kRecoveryCopy, {"x", "FIM", kHuge, "45.88", "0"}, copyTotal, "damaged", false},
        {"recovery copy", kRecoveryCopy, {"x", "FIM", "2", "922337203685477", "0"}, copyTotal, "damaged", false},
        {"day's totals", totals, iniWith("Dinheiro", "5.00"), sale, "written 15.00 4", false},
        {"day's totals", totals, iniWith("Dinheiro", kHuge), sale, std::string("written ") + kHuge + " 4", true},
        {"day's totals", totals, iniWith("Dinheiro", "999999999999.99"), sale, "written 999999999999.99 4", true},
        {"day's totals", totals, iniWith("Clientes", kHuge), sale, std::string("written 10.00 ") + kHuge, true},
        {"day's totals", totals, iniWith("Dinheiro", "-" + std::string(kHuge)),
         [&] { return plat::Format(day.amount("Forma_Pagamento", "Dinheiro"), "0.00"); }, "0.00", true},
    };
    // Each case rewrites its file first, so a value left by an earlier case, such as the 160.00
    // written to the cash file, does not carry over.
    for (const auto& c : cases) {
        ASSERT_TRUE(files::writeLines(c.file, c.lines));
        (void)files::remove(plat::problems::logPath(clock.now()));  // absent before the first damaged value
        EXPECT_EQ(c.act(), c.expected) << c.name << ": " << c.lines.back();
        const std::string log = problems();
        // Checked in both directions: a value that fits must leave no line naming its file.
        EXPECT_EQ(log.find("VALOR DANIFICADO EM " + c.file) != std::string::npos, c.damaged) << c.name << ": " << log;
    }
}

// A template with a damaged value: the day's file made from it keeps the value and refuses it.
TEST_F(FileNumbers, TheTemplatesDamagedValueIsRefusedInTheDaysFile) {
    // The template's Cartao value does not fit; the test expects startDay to make the day's file
    // from this template with that value kept.
    ASSERT_TRUE(files::writeLines(journal::kRunningTotalsTemplate,
                                  {"[Variaveis]", "Reducao_Z=0", "[Forma_Pagamento]", std::string("Cartao=") + kHuge}));
    const auto day = journal::RunningTotals::ofDay(clock.now());
    ASSERT_TRUE(day.startDay());
    journal::SalePayment p;
    p.card = p.total = A("20");
    p.cash = A("5");
    // The card amount and the cash amount are 20 and 5, so total is reset to 25 after the chained
    // assignment set it to 20.
    p.total = A("25");
    EXPECT_TRUE(day.recordSale(p));
    // The damaged Cartao text is kept as it was, and the 20 is not added to it; the sale still
    // counts as recorded.
    EXPECT_EQ(day.text("Forma_Pagamento", "Cartao"), kHuge);
    // The template has no Dinheiro entry, so after the 5.00 of cash the entry reads 5.00.
    EXPECT_EQ(day.text("Forma_Pagamento", "Dinheiro"), "5.00");
    // The log line gives the day's file, then the section and key in parentheses, then the refused
    // text.
    EXPECT_NE(problems().find("VALOR DANIFICADO EM " + day.file() + " (Forma_Pagamento/Cartao): " + kHuge),
              std::string::npos) << problems();
}
