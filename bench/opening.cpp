// Opening and refreshing a supermarket-sized store: the whole opening of the till through the
// headless driver, the base's stamp read, the sale screen's product-base refresh with nothing
// changed on the server, and a price check, each with a 30-record and a large generated base,
// beside the raw read of the large base's bytes (the floor any whole-file work would cost).
//
// VARELO_BENCH_RECORDS sets the large base's records (300,000 by default); VARELO_BENCH_SMOKE
// (the test suite's smoke run) makes it tiny.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "../tests/platform/temp_root.h"
#include "../tests/sale/product_fixture.h"
#include "app/headless.h"
#include "app/start.h"
#include "app/wiring.h"
#include "bench_root.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "sale/price_check.h"
#include "startup/setup_files.h"
#include "startup/setup_loader.h"
#include "ui/ui.h"

using namespace till;

namespace {

constexpr const char* kServerData = R"(\\SERVIDOR\TRIVANO\DADOS\)";
constexpr const char* kLocalBase = R"(C:\VARELO\DADOS\BASEPDV.TXT)";

int64_t largeCount() {
    if (std::getenv("VARELO_BENCH_SMOKE")) return 300;
    if (const char* n = std::getenv("VARELO_BENCH_RECORDS")) return std::max<int64_t>(100, std::atoll(n));
    return 300000;
}

std::string code(int64_t n) {
    std::string digits = std::to_string(7890000000000LL + n);
    return digits.substr(digits.size() - 13);
}

// A till root whose server and till hold the same base of `records` products.
struct Store {
    TempRoot root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 4, 10, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Context ctx{ui, sound, system};
    int64_t records;

    explicit Store(int64_t n) : records(n) {
        std::string bytes = std::string(product_test::kHeader) + "\r\n";
        for (int64_t i = 0; i < n; ++i)
            bytes += product_test::record(product_test::product(code(i), "PRODUTO " + std::to_string(i), 100 + i % 5000)) + "\r\n";
        (void)plat::files::makeFolders(R"(C:\VARELO\DADOS)");
        (void)plat::files::makeFolders(kServerData);
        (void)plat::files::writeBytes(std::string(kServerData) + "BASEPDV.TXT", bytes);
        (void)plat::files::writeBytes(kLocalBase, bytes);
        ctx.SETUP2.set(S2::SERVER_DATA_FOLDER, R"(\\SERVIDOR\TRIVANO\)");
        ctx.SETUP2.set(S2::PICTURE_FOLDER, kServerData);
    }
};

int64_t recordsOf(const benchmark::State& state) { return state.range(0) == 0 ? 30 : largeCount(); }

void BM_RawReadOfTheLargeBase(benchmark::State& state) {
    Store store(largeCount());
    for (auto _ : state) benchmark::DoNotOptimize(plat::files::readBytes(kLocalBase));
    state.counters["records"] = double(store.records);
}

void BM_BaseStamp(benchmark::State& state) {
    Store store(recordsOf(state));
    for (auto _ : state) benchmark::DoNotOptimize(stampOf(kLocalBase));
    state.counters["records"] = double(store.records);
}

void BM_UnchangedRefresh(benchmark::State& state) {
    Store store(recordsOf(state));
    for (auto _ : state) {
        const bool copied = refreshProductBase(store.ctx, nullptr, "", true);
        if (copied) state.SkipWithError("an unchanged base was copied");
    }
    state.counters["records"] = double(store.records);
}

void BM_PriceCheck(benchmark::State& state) {
    Store store(recordsOf(state));
    const std::string path = serverProductBase(store.ctx);
    (void)priceCheckMatches(path, code(0));  // the first scan reads the base
    int64_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(priceCheckMatches(path, code(n++ % store.records)));
    state.counters["records"] = double(store.records);
}

// ---- The whole opening

const std::filesystem::path kDemoStore = std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root";
constexpr const char* kDemoServerBase = "unc/SERVIDOR/TRIVANO/DADOS/BASEPDV.TXT";
constexpr const char* kSold = "7891910588138";  // the demo store's first product, sold by the opening

// The demo store's base cut or grown to `records` products: its header and first records, then
// generated ones. Made once per size.
const std::string& openingBase(int64_t records) {
    static std::map<int64_t, std::string> made;
    std::string& bytes = made[records];
    if (!bytes.empty()) return bytes;
    std::istringstream demo(plat::files::readBytes((kDemoStore / kDemoServerBase).string()).value_or(""));
    std::string line;
    int64_t n = -1;  // the header first
    while (n < records && std::getline(demo, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        bytes += line + "\r\n";
        ++n;
    }
    for (; n < records; ++n)
        bytes += product_test::record(product_test::product(code(n), "PRODUTO " + std::to_string(n), 100 + n % 5000)) + "\r\n";
    return bytes;
}

// Login, the start of the day (date and time), the sale screen, one item sold.
const char* const kOpeningScript =
    "key ENTER\ntype 1234\nkey ENTER\n"
    "answer 04/03/2026\nanswer 10:02\n"
    "expect Label4 = 04/03/2026  10:02:00\n"  // both questions asked and answered
    "type 7891910588138\nkey ENTER\n"
    "expect Label1(0) = ARROZ BRANCO TIPO 1 VALE DOURADO 5KG\n";

struct Seconds {
    double wall = 0, cpu = 0;
};
template <class F>
Seconds timed(F&& f) {
    const auto w0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count(),
            double(std::clock() - c0) / CLOCKS_PER_SEC};
}

// The physical floor: the file's bytes read whole into a buffer of its size (no decoding, no
// growth of the buffer), plainly through the system.
std::string rawRead(const std::string& windowsPath) {
    std::string bytes;
    const auto path = plat::mapPath(windowsPath);
    const int fd = path ? ::open(path->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat st;
    if (fd < 0) return bytes;
    if (::fstat(fd, &st) == 0) {
        bytes.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return bytes;
}

// Openings with 30 products, by root folder, for the large base's extra cost over them.
std::map<std::string, Seconds> openingOf30;

// A till that sold yesterday (the same base on the server and on the till), started from the
// closed till to the first item of the day's first sale. Timed: the headless run; beside it, the
// raw read of the till's copy of the base (the same bytes), in the same iteration.
void BM_WholeOpening(benchmark::State& state, const char* folder) {
    const int64_t records = recordsOf(state);
    const std::string& base = openingBase(records);
    app::installWiring();
    Seconds opening, raw;
    for (auto _ : state) {
        bench::Root root(folder);
        std::filesystem::copy(kDemoStore, root.dir, std::filesystem::copy_options::recursive);
        (void)plat::files::writeBytes(std::string(kServerData) + "BASEPDV.TXT", base);  // checked by the sale below
        (void)plat::files::writeBytes(kLocalBase, base);
        std::istringstream in(kOpeningScript);
        std::ostringstream out, err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        int status = -1;
        const Seconds t = timed([&] {
            status = app::runHeadless(options, in, out, err, [](app::Services& s) { app::startTill(s); });
        });
        if (status != 0 || out.str().find("FORM ABERTO shown") == std::string::npos) {
            state.SkipWithError(("the opening did not sell: status " + std::to_string(status) + "\n" + out.str() + err.str()).c_str());
            return;
        }
        const Seconds r = timed([] { benchmark::DoNotOptimize(rawRead(kLocalBase)); });
        state.SetIterationTime(t.wall);
        opening.wall += t.wall, opening.cpu += t.cpu;
        raw.wall += r.wall, raw.cpu += r.cpu;
    }
    const double n = double(state.iterations());
    opening = {opening.wall / n, opening.cpu / n};
    raw = {raw.wall / n, raw.cpu / n};
    state.counters["records"] = double(records);
    state.counters["MB"] = double(base.size()) / 1e6;
    state.counters["cpu_ms"] = opening.cpu * 1000;
    state.counters["raw_read_ms"] = raw.wall * 1000;
    state.counters["raw_read_cpu_ms"] = raw.cpu * 1000;
    if (records == 30) {
        openingOf30[folder] = opening;
    } else if (const Seconds small = openingOf30[folder]; small.wall > 0) {
        // The goal: at most 3 raw reads of the base more than the opening with 30 products.
        state.counters["extra_in_raw_reads"] = (opening.wall - small.wall) / raw.wall;
        state.counters["cpu_extra_in_raw_reads"] = (opening.cpu - small.cpu) / raw.cpu;
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_WholeOpening, disk, bench::kDisk)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeOpening, memory, bench::memoryOrDisk())->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadOfTheLargeBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseStamp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
