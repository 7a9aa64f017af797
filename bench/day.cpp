// A day at the till: 1,000 sales of 10 items each on a copy of the demo store, in non-fiscal
// mode, through the headless driver on the virtual clock. The operator logs in; then each sale
// is ten codes typed and Enter, PgDn and Enter (cash, the exact amount): registration, the item
// print queue, the journal, the recovery copy, the closing with the running totals, the cash of
// the day, the printed receipt and, every five sales, the journal transfer to the server folder.
// Timed from the sale screen's first `show` to its last one, reported per sale: the wall time
// (ms_per_sale, what the operator waits, flushes included) and the processor time of this
// process (cpu_ms_per_sale, which other work on the machine does not inflate), and the fsyncs
// per sale (flushes_per_sale).
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes the day two sales of two items.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "bench_root.h"
#include "platform/files.h"
#include "platform/ini.h"

namespace {

const bool kSmoke = std::getenv("VARELO_BENCH_SMOKE") != nullptr;
const int kSales = kSmoke ? 2 : 1000;
const int kItems = kSmoke ? 2 : 10;

// Ten products of the demo store that need no supervisor.
const char* const kCodes[] = {"7891910588138", "7896415797306", "7891910753642", "7891910079810", "7893650452052",
                              "7891910884476", "7897001616988", "7897001547510", "7897001931869", "7898357133013"};

std::string dayScript() {
    std::string s = "key ENTER\ntype 1234\nkey ENTER\nshow\n";
    for (int sale = 0; sale < kSales; ++sale) {
        for (int i = 0; i < kItems; ++i) s += std::string("type ") + kCodes[(sale + i) % 10] + "\nkey ENTER\n";
        s += "key PGDN\nkey ENTER\n";
    }
    return s + "show\n";
}

// The driver's output, noting when each `show` of the sale screen begins (wall and processor
// time).
class Marks : public std::streambuf {
public:
    std::vector<std::chrono::steady_clock::time_point> shows;
    std::vector<std::clock_t> cpu;
    std::vector<long long> flushes;  // fsyncs of files and folders so far

protected:
    int overflow(int c) override {
        if (c == EOF) return 0;
        if (c == '\n') {
            if (line_ == "FORM ABERTO") {
                shows.push_back(std::chrono::steady_clock::now());
                cpu.push_back(std::clock());
                flushes.push_back(plat::files::testing::flushes());
            }
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
        return n;
    }

private:
    std::string line_;
};

void day(benchmark::State& state, const char* base) {
    const std::string script = dayScript();
    double seconds = 0, cpuSeconds = 0, flushes = 0;
    for (auto _ : state) {
        bench::Root root(base);
        std::filesystem::copy(std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root", root.dir,
                              std::filesystem::copy_options::recursive);
        // The till sold earlier today: no date question, no start of a new day.
        (void)plat::files::writeLines("C:\\VARELO\\DADOS\\INI_LPT_04_03_26.INI", {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"});  // the benchmark reads what is there
        std::istringstream in(script);
        Marks marks;
        std::ostream out(&marks);
        std::ostringstream err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 8, 0, 0};
        const int status = app::runHeadless(options, in, out, err, [](app::Services& s) { app::startTill(s); });
        const std::string customers = plat::LER_INI("Clientes", "Clientes", "C:\\VARELO\\DADOS\\INI_LPT_04_03_26.INI");
        if (status != 0 || marks.shows.size() != 2 || customers != std::to_string(kSales)) {
            state.SkipWithError(("the day did not run: status " + std::to_string(status) + ", " +
                                 customers + " sales; " + err.str())
                                    .c_str());
            return;
        }
        const double t = std::chrono::duration<double>(marks.shows[1] - marks.shows[0]).count();
        state.SetIterationTime(t);
        seconds += t;
        cpuSeconds += double(marks.cpu[1] - marks.cpu[0]) / CLOCKS_PER_SEC;
        flushes += double(marks.flushes[1] - marks.flushes[0]);
    }
    // The physical floor of the flushes, in the same run and on the same folder: one flushed
    // append of a journal record (flushes_per_sale of them would cost flushes_per_sale x this).
    {
        bench::Root root(base);
        (void)plat::files::makeFolders("C:\\VARELO\\LOG");  // set-up; the appends below report a failure
        const auto start = std::chrono::steady_clock::now();
        constexpr int kAppends = 50;
        for (int i = 0; i < kAppends; ++i)
            if (!plat::files::appendLine("C:\\VARELO\\LOG\\FLOOR.LOG", "062,#017891910588138#0227.90")) state.SkipWithError("append failed");
        state.counters["flushed_append_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kAppends;
    }
    state.counters["sales"] = kSales;
    const double sales = double(state.iterations()) * kSales;
    state.counters["ms_per_sale"] = seconds * 1000 / sales;
    state.counters["cpu_ms_per_sale"] = cpuSeconds * 1000 / sales;
    // fsyncs (files and folders) per sale of kItems items: the items' journal records, the closing's
    // one journal append, and the files that cannot be rebuilt from the journal.
    state.counters["flushes_per_sale"] = flushes / sales;
}

BENCHMARK_CAPTURE(day, disk, bench::kDisk)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(day, memory, bench::memoryOrDisk())->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
