// Each file step of an item registration and of a cash closing fails in turn (the n-th write,
// rename or flush of the step), then the till starts again on the same files. Whatever failed,
// the journal holds the sale whole or not at all, nothing is there twice, nothing the operator
// saw registered is lost, the operator was told, and the problems log names the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/problems_log.h"
#include "platform/temp_root.h"
#include "startup_fixture.h"

namespace {

namespace files = plat::files;
using files::testing::Step;
using Lines = std::vector<std::string>;

constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";
constexpr const char* kRice = "7891910588138";  // 27.90
constexpr const char* kMilk = "7891910079810";  // 5.49
const plat::DateTime kToday{2026, 3, 4, 10, 0, 0};

std::string enter(const std::string& code) { return "type " + code + "\nkey ENTER\n"; }

// The demo store in a fresh root, already selling today.
struct Store {
    Store() {
        std::filesystem::copy(startup_e2e::kDemo, root.dir(), std::filesystem::copy_options::recursive);
        EXPECT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)", {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"}));
    }
    TempRoot root;
};

// Runs the till on the current root; once it stands, the fault switch is set (n = 0: counting only).
std::string runTill(const std::string& script, Step step = Step::Write, int n = 0) {
    std::istringstream in(script);
    std::ostringstream out, err;
    app::HeadlessOptions options;
    options.now = kToday;
    const int status = app::runHeadless(options, in, out, err, [&](app::Services& s) {
        app::startTill(s);
        files::testing::reset();
        files::testing::failNth(step, n);
    });
    EXPECT_EQ(status, 0) << out.str() << err.str();
    return out.str();
}

std::map<Step, int> counted() {
    return {{Step::Write, files::testing::done(Step::Write)},
            {Step::Rename, files::testing::done(Step::Rename)},
            {Step::Flush, files::testing::done(Step::Flush)}};
}

Lines journal() {
    const auto j = till::journal::readJournal(till::journal::saleJournal("1", kToday));
    return j ? j->records : Lines{};
}
int countStarting(const Lines& records, const std::string& prefix) {
    return int(std::count_if(records.begin(), records.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}
int countHolding(const Lines& lines, const std::string& part) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}
// The List1 lines of the last `show`.
Lines shownItems(const std::string& out) {
    Lines items;
    const size_t from = out.rfind("FORM ABERTO\n");
    if (from == std::string::npos) return items;
    std::istringstream in(out.substr(from));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("List1[", 0) == 0) items.push_back(line.substr(line.find("]: ") + 3));
    return items;
}
// Item codes as the item lines show them ("789191058813-8").
std::string shownCode(const std::string& code) { return code.substr(0, 12) + "-" + code.substr(12); }

const char* name(Step s) { return s == Step::Write ? "write" : s == Step::Rename ? "rename" : "flush"; }

struct Scenario {
    const char* name;
    std::string before;  // the sale up to the step
    std::string step;    // the step whose file operations fail in turn
    Lines codes;         // items of the sale once the step is done
    bool closes;         // the step closes the sale
};

void checkEveryFailure(const Scenario& sc) {
    std::map<Step, int> first, last;
    {
        Store s;
        runTill(kLogin + sc.before);
        first = counted();
    }
    {
        Store s;
        runTill(kLogin + sc.before + sc.step);
        last = counted();
    }
    for (Step step : {Step::Write, Step::Rename, Step::Flush}) {
        ASSERT_GE(last[step], first[step]);
        for (int n = first[step] + 1; n <= last[step]; ++n) {
            SCOPED_TRACE(std::string(sc.name) + ": " + name(step) + " " + std::to_string(n));
            Store s;
            const std::string failed = runTill(kLogin + sc.before + sc.step + "show\n", step, n);
            files::testing::reset();
            const Lines seen = shownItems(failed);
            const std::string again = runTill(std::string(kLogin) + "show\n");
            const Lines records = journal();
            const bool closed = countStarting(records, "099") > 0;

            // Nothing twice: each product once at most, one closing at most.
            for (const auto& code : sc.codes) EXPECT_LE(countHolding(records, "#01" + code + "#"), 1) << code;
            EXPECT_LE(countStarting(records, "099"), 1);
            EXPECT_LE(countHolding(records, "#MPDINHEIRO#"), 1);
            // Whole or not at all: a closed sale has every item and its tender; an open one is
            // continued with the items the journal holds.
            const Lines continued = shownItems(again);
            for (const auto& code : sc.codes) {
                const bool journaled = countHolding(records, "#01" + code + "#") == 1;
                const bool shown = countHolding(seen, shownCode(code)) == 1;
                if (closed) EXPECT_TRUE(journaled) << code;
                else EXPECT_EQ(countHolding(continued, shownCode(code)), journaled ? 1 : 0) << code << "\n" << again;
                // Nothing registered lost: an item the operator saw registered is in the journal.
                if (shown) EXPECT_TRUE(journaled) << code << "\n" << failed;
            }
            if (closed) EXPECT_EQ(countHolding(records, "#MPDINHEIRO#"), 1);
            // Told on screen, and in the problems log.
            EXPECT_NE(failed.find("MSGBOX Quelmar Sistemas: FALHA AO GRAVAR"), std::string::npos) << failed;
            const auto log = files::readText(plat::problems::logPath(kToday)).value_or("");
            EXPECT_NE(log.find("Input/output error"), std::string::npos) << log;
        }
    }
}

}  // namespace

TEST(FileFailures, ItemRegistration) {
    checkEveryFailure({"second item", enter(kRice), enter(kMilk), {kRice, kMilk}, false});
}

TEST(FileFailures, CashClosing) {
    checkEveryFailure({"cash closing", enter(kRice) + enter(kMilk), "key PGDN\ntype 50\nkey ENTER\n", {kRice, kMilk}, true});
}
