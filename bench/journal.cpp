// Appending item records to the sale journal: a day of 2,000 sales of 20 items, timed per
// record. Each record is written whole and flushed (fsync) before the item registration goes
// on; the unflushed baseline shows how much of the time the flush takes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "journal/journal_records.h"
#include "journal/sale_journal.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "core/context.h"
#include "ui/ui.h"

namespace {

using namespace till;

constexpr int kItemsPerSale = 20;
// 2,000 sales a day; a handful when the test suite runs the benchmark once (VARELO_BENCH_SMOKE).
const int kSales = std::getenv("VARELO_BENCH_SMOKE") ? 5 : 2000;

// A till root under /tmp with a context on the virtual clock, removed afterwards.
struct Till {
    Till() : dir(makeDir()), scoped(dir) {
        ctx.tillNumber = "1";
        ctx.operatorCode = "7";
    }
    ~Till() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::filesystem::path makeDir() {
        char tmpl[] = "/tmp/varelo-bench-XXXXXX";
        return ::mkdtemp(tmpl);
    }
    std::filesystem::path dir;
    plat::ScopedRoot scoped;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 5, 9, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Context ctx{ui, sound, system};
};

journal::ItemSale item(int n) {
    journal::ItemSale i;
    i.code = std::to_string(7891000000000 + n % 5000);
    i.unitPrice = plat::Amount::fromCents(199 + n % 900);
    i.quantity = plat::Amount::fromInt(1 + n % 3);
    i.total = i.unitPrice * i.quantity;
    i.description = "PRODUTO DE TESTE " + std::to_string(n % 5000);
    i.secondPrice = i.unitPrice;
    return i;
}

// What item registration does per item: open the journal channel, write the record.
void registerItem(Context& ctx, const journal::SaleRef& sale, int n) {
    if (!GRAVA_VENDAS(ctx) || !writeToJournal(ctx, journal::itemSaleRecord(sale, item(n))))
        std::abort();
}

// One item record on a journal already half a day long.
void BM_ItemRecord(benchmark::State& state) {
    Till till;
    const journal::SaleRef sale{"05/03/2026 09:00:00", 1};
    std::vector<std::string> halfDay;
    for (int n = 0; n < kSales * kItemsPerSale / 2; ++n) halfDay.push_back(journal::itemSaleRecord(sale, item(n)));
    if (!GRAVA_VENDAS(till.ctx) || !writeToJournal(till.ctx, halfDay)) std::abort();
    int n = 0;
    for (auto _ : state) registerItem(till.ctx, sale, n++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemRecord)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The whole day: 2,000 sales of 20 items; "per_record" is the time of one record.
void BM_DayOfSales(benchmark::State& state) {
    for (auto _ : state) {
        Till till;
        for (int s = 0; s < kSales; ++s) {
            const journal::SaleRef sale{"05/03/2026 09:00:00", s + 1};
            for (int i = 0; i < kItemsPerSale; ++i) registerItem(till.ctx, sale, s * kItemsPerSale + i);
        }
    }
    const double records = double(state.iterations()) * kSales * kItemsPerSale;
    state.SetItemsProcessed(int64_t(records));
    state.counters["per_record"] = benchmark::Counter(records, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayOfSales)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Baseline: the same records formatted and appended without a flush (not how the till writes).
void BM_ItemRecordWithoutFlush(benchmark::State& state) {
    Till till;
    const journal::SaleRef sale{"05/03/2026 09:00:00", 1};
    const std::string path = (till.dir / "journal.log").string();
    int n = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "ab");
        const std::string line = journal::itemSaleRecord(sale, item(n++)) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemRecordWithoutFlush)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
