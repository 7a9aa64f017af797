// Scale labels into a long sale: the sale screen already holds 500 items and each further label
// is registered as Enter would: its product found by number among 300,000 products (through the
// index on record columns 1-12), queued and served, listed, journaled (flushed) and the recovery
// copy TEMP.TXT rewritten. Timed per label, with the till root on the disk and in memory, beside
// the physical floors of the same run: one flushed append of a journal record, and reading the
// recovery copy's bytes.
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes the sale and the base tiny.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/sale/product_fixture.h"
#include "app/wiring.h"
#include "bench_root.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "sale/aberto.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "ui/ui.h"

using namespace till;

namespace {

const bool kSmoke = std::getenv("VARELO_BENCH_SMOKE") != nullptr;
// A third of the base is goods sold by label (product numbers 1 to 99,999), the rest EAN codes.
const int kProducts = kSmoke ? 60 : 300000;
const int kLabelled = kSmoke ? 20 : 99999;
const int kItemsBefore = kSmoke ? 5 : 500;

using bench::Root;

// The label of product number `n` (5 digits, SETUP1[93] = 5) for an amount in cents.
std::string labelOf(int n, int cents) {
    return product_test::ean13("2" + product_test::num(n, 5) + "0" + product_test::num(cents, 5));
}

struct Till {
    explicit Till(const char* base) : root(base) {
        app::installWiring();
        (void)plat::files::makeFolders("C:\\VARELO\\DADOS");  // the base load below fails without it
        ctx.tillNumber = "1";
        ctx.SETUP2.set(S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(S2::SOUNDS, "N");
        ctx.SETUP2.set(S2::PRINTER_MODE, "S");
        ctx.SETUP1.set(S1::VALUE_PREFIX, "R$");
        ctx.SETUP1.set(S1::LABEL_PRODUCT_DIGITS, "5");
        sale().PREFIXO_VALOR = "R$ ";
        std::vector<std::string> records;
        records.reserve(size_t(kProducts));
        for (int n = 1; n <= kProducts; ++n) {
            const bool labelled = n <= kLabelled;
            const std::string code = labelled ? product_test::ean13(product_test::num(n, 12))
                                              : product_test::ean13("789" + product_test::num(n, 9));
            auto p = product_test::product(code, "PRODUTO DE TESTE " + std::to_string(n), 199 + n % 4000);
            if (labelled) p.unit = "KG";
            records.push_back(product_test::record(p));
        }
        sale().productBase.loadBytes(product_test::baseFile(records));
        for (int n = 0; n < kItemsBefore; ++n) registerLabel(n);
    }
    ABERTO& sale() { return ctx.form<ABERTO>(); }
    void registerLabel(int n) {
        const int number = 1 + (n * 7919) % kLabelled;
        sale().textBox("Text1", 0).setText(labelOf(number, 100 + n % 5000));
        sale().registration.PROCURAR_2();
    }

    Root root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 5, 9, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Context ctx{ui, sound, system};
};

void registerLabels(benchmark::State& state, const char* base) {
    Till till(base);
    int n = kItemsBefore;
    for (auto _ : state) till.registerLabel(n++);
    if (till.sale().openSale.itemCount() != n) state.SkipWithError("a label was not registered");
    state.SetItemsProcessed(state.iterations());
    state.counters["items_in_sale"] = double(n);
}

void BM_LabelIntoLongSale(benchmark::State& state) { registerLabels(state, bench::kDisk); }
BENCHMARK(BM_LabelIntoLongSale)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same with the till root in memory: the till's own work, apart from the flushes.
void BM_LabelIntoLongSaleInMemory(benchmark::State& state) { registerLabels(state, bench::memoryOrDisk()); }
BENCHMARK(BM_LabelIntoLongSaleInMemory)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: one flushed append of a journal-sized record on the same disk.
void BM_FloorFlushedAppend(benchmark::State& state) {
    Root root(bench::kDisk);
    (void)plat::files::makeFolders("C:\\VARELO");  // bench set-up
    const std::string record(110, 'x');
    for (auto _ : state)
        if (!plat::files::appendLine("C:\\VARELO\\journal.log", record)) state.SkipWithError("append failed");
}
BENCHMARK(BM_FloorFlushedAppend)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floor: reading the bytes of the recovery copy of a 500-item sale.
void BM_FloorReadRecoveryCopy(benchmark::State& state) {
    Till till(bench::memoryOrDisk());
    for (auto _ : state) benchmark::DoNotOptimize(plat::files::readBytes("C:\\VARELO\\DADOS\\TEMP.TXT"));
}
BENCHMARK(BM_FloorReadRecoveryCopy)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
