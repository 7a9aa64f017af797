// Item registration into a long sale: the sale screen already holds 500 items (1,000 lines of
// List1; an empty sale for comparison) and each further item is registered as Enter would: found among 20,000 products,
// queued and served, listed, journaled (flushed) and the recovery copy TEMP.TXT rewritten whole
// (written aside, flushed and renamed). Timed per item, in each output mode.
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes the sale and the base tiny.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
const int kProducts = kSmoke ? 50 : 20000;

std::string codeOf(int n) { return product_test::ean13("789" + product_test::num(n, 9)); }

using bench::kDisk;
using bench::Root;

// A till root with a sale screen (not shown) on the virtual clock and a generated base.
struct Till {
    Till(const char* base, const char* printerMode, int itemsBefore) : root(base) {
        app::installWiring();
        (void)plat::files::makeFolders("C:\\VARELO\\DADOS");  // the base load below fails without it
        ctx.tillNumber = "1";
        ctx.SETUP2.set(S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(S2::SOUNDS, "N");
        ctx.SETUP2.set(S2::PRINTER_MODE, printerMode);
        ctx.SETUP2.set(S2::PRINTER_PATH, "C:\\VARELO\\IMPRESSORA.TXT");
        ctx.SETUP1.set(S1::VALUE_PREFIX, "R$");
        sale().printerPath = "C:\\VARELO\\IMPRESSORA.TXT";
        sale().PREFIXO_VALOR = "R$ ";
        std::vector<std::string> records;
        for (int n = 0; n < kProducts; ++n) {
            auto p = product_test::product(codeOf(n), "PRODUTO DE TESTE " + std::to_string(n), 199 + n % 900);
            p.taxCode = n % 2 ? "18" : "FF";
            records.push_back(product_test::record(p));
        }
        sale().productBase.loadBytes(product_test::baseFile(records));
        for (int n = 0; n < itemsBefore; ++n) registerItem(n);
    }
    ABERTO& sale() { return ctx.form<ABERTO>(); }
    void registerItem(int n) {
        sale().textBox("Text1", 0).setText((n % 3 ? "" : "2*") + codeOf((n * 7919) % kProducts));
        sale().registration.PROCURAR_2();
    }

    Root root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 5, 9, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Context ctx{ui, sound, system};
};

// The sale holds state.range(0) items before the timing starts.
void registerIntoLongSale(benchmark::State& state, const char* base, const char* printerMode) {
    const int before = kSmoke ? int(std::min<int64_t>(state.range(0), 5)) : int(state.range(0));
    Till till(base, printerMode, before);
    int n = before;
    for (auto _ : state) till.registerItem(n++);
    if (till.sale().openSale.itemCount() != n) state.SkipWithError("an item was not registered");
    state.SetItemsProcessed(state.iterations());
    state.counters["items_in_sale"] = double(n);
}

// NFC-e mode: the item counter file is rewritten for each item, nothing printed.
void BM_RegisterItemNfce(benchmark::State& state) { registerIntoLongSale(state, kDisk, "S"); }
BENCHMARK(BM_RegisterItemNfce)->Arg(0)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Non-fiscal mode: the item is also printed at once on the printer path.
void BM_RegisterItemNonFiscal(benchmark::State& state) { registerIntoLongSale(state, kDisk, "N"); }
BENCHMARK(BM_RegisterItemNonFiscal)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same NFC-e registration with the till root in memory: the till's own work per item, apart
// from the five flushes (journal record; TEMP.TXT and CONTADOR.TXT each written aside, flushed,
// renamed and their folder flushed) whose cost is the disk's.
void BM_RegisterItemNfceInMemory(benchmark::State& state) {
    registerIntoLongSale(state, bench::memoryOrDisk(), "S");
}
BENCHMARK(BM_RegisterItemNfceInMemory)->Arg(0)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
