// Opening and refreshing a supermarket-sized store: the base's stamp read, the sale screen's
// product-base refresh with nothing changed on the server, and a price check, each with a
// 30-record and a large generated base, beside the raw read of the large base's bytes (the
// floor any whole-file work would cost).
//
// VARELO_BENCH_RECORDS sets the large base's records (300,000 by default); VARELO_BENCH_SMOKE
// (the test suite's smoke run) makes it tiny.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../tests/platform/temp_root.h"
#include "../tests/sale/product_fixture.h"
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

}  // namespace

BENCHMARK(BM_RawReadOfTheLargeBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseStamp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
