// The NFC-e request of a 100-item sale among 20,000 products, with a 10% sale discount, in both
// regimes: the recovery copy read, every item looked up, the number taken (the counter rewritten
// and flushed), the request built in memory and written once (aside, flushed, renamed). With the
// till root in memory (the builder's own work) and on the disk; beside them the physical floors
// of the same run: reading the recovery copy's bytes, and one flushed append.
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes the base tiny.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/sale/product_fixture.h"
#include "bench_root.h"
#include "procedures/nfce_request.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "sale/item_lines.h"
#include "sale/product_base.h"
#include "sale/recovery_copy.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "ui/ui.h"

using namespace till;

namespace {

const bool kSmoke = std::getenv("VARELO_BENCH_SMOKE") != nullptr;
const int kProducts = kSmoke ? 200 : 20000;
constexpr int kItems = 100;
const std::string kCounter = "C:\\VARELO\\DADOS\\CNPJ_11222333000181_CX001_CONTA_NFCe_PRODUCAO.txt";

std::string codeOf(int n) { return product_test::ean13("789" + product_test::num(n, 9)); }

struct Till {
    explicit Till(const char* folder) : root(folder) {
        (void)plat::files::makeFolders("C:\\VARELO\\DADOS");  // bench set-up
        ctx.SETUP0.set(S0::LEGAL_NAME, "MERCADINHO DA ESQUINA LTDA");
        ctx.SETUP0.set(S0::CNPJ, "11.222.333/0001-81");
        ctx.SETUP0.set(S0::STREET_AND_NUMBER, "RUA DAS FLORES, 120");
        ctx.SETUP0.set(S0::POSTAL_CODE, "22460-030");
        std::vector<std::string> records;
        for (int n = 0; n < kProducts; ++n) {
            auto p = product_test::product(codeOf(n), "PRODUTO DE TESTE " + std::to_string(n), 199 + n % 900);
            p.taxCode = n % 3 == 0 ? "18" : "FF";
            p.csosn = n % 3 == 1 ? "020" : "000";
            records.push_back(product_test::record(p));
        }
        base.loadBytes(product_test::baseFile(records));
        std::vector<std::string> lines;
        plat::Amount total;
        for (int i = 1; i <= kItems; ++i) {
            const ProductRecord r = base.record((i * 7919) % kProducts + 1);
            const plat::Amount q = plat::Amount::fromInt(1 + i % 3);
            const plat::Amount itemTotal = itemTotalOf(q, r.price());
            lines.push_back(itemLine(i, r.code(), plat::PadRight(r.trimmed(layout::ITEM_DESCRIPTION), 20), r.taxCode(),
                                     plat::Amount()));
            lines.push_back(quantityLine(q, r.price(), itemTotal));
            total += itemTotal;
        }
        (void)plat::files::writeLines(kRecoveryCopy, recoveryCopyLines(lines, kItems, total, plat::Amount()));  // bench set-up
        sale.chargedTotal = total - (total * plat::Amount::fromInt(10) / plat::Amount::fromInt(100)).rounded(2);
        sale.discountPercent = plat::Amount::fromInt(10);
        sale.payments.cash = sale.chargedTotal;
    }
    fiscal::NfceBuild build(int regime) {
        sale.sale = fiscal::readSaleForNote();
        return fiscal::buildNfce(ctx, regime, sale, base, kCounter, {"1"});
    }

    bench::Root root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 5, 9, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    Context ctx{ui, sound, system};
    ProductBase base;
    fiscal::NoteSale sale;
};

void request(benchmark::State& state, const char* where) {
    Till till(where);
    const int regime = int(state.range(0));
    for (auto _ : state) {
        const auto b = till.build(regime);
        if (!b.refusal.empty() || b.number == 0) state.SkipWithError("no request");
    }
    state.counters["items"] = kItems;
}

void BM_NfceRequestInMemory(benchmark::State& state) { request(state, bench::memoryOrDisk()); }
BENCHMARK(BM_NfceRequestInMemory)->Arg(1)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_NfceRequestOnDisk(benchmark::State& state) { request(state, bench::kDisk); }
BENCHMARK(BM_NfceRequestOnDisk)->Arg(1)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Floor: the recovery copy's bytes read.
void BM_FloorReadCopy(benchmark::State& state) {
    Till till(bench::kDisk);
    for (auto _ : state) benchmark::DoNotOptimize(plat::files::readBytes(kRecoveryCopy));
}
BENCHMARK(BM_FloorReadCopy)->UseRealTime()->Unit(benchmark::kMillisecond);

// Floor: one flushed append on the disk.
void BM_FloorFlushedAppend(benchmark::State& state) {
    bench::Root root(bench::kDisk);
    (void)plat::files::makeFolders("C:\\VARELO\\DADOS");  // bench set-up
    for (auto _ : state) (void)plat::files::appendLine("C:\\VARELO\\DADOS\\FLOOR.TXT", "0001 7891000100103");  // bench set-up
}
BENCHMARK(BM_FloorFlushedAppend)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
