// Composing and handing over the DANFE of a 100-item sale: the lines from the item list, the
// staging file, the reprint copy, the archive copy and the print file (the agent's taking of it
// is part of each round). Root in memory (/dev/shm) and on the disk; beside them the floors of
// the same run: reading the document's bytes, and one flushed append of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_root.h"
#include "procedures/danfe.h"
#include "fiscal/exchange_files.h"
#include "fiscal/print_files.h"
#include "payment/receipt_text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "sale/item_lines.h"
#include "core/context.h"
#include "ui/ui.h"

namespace {

using plat::Amount;
const int kItems = std::getenv("VARELO_BENCH_SMOKE") ? 3 : 100;
const std::string kKey = "22210623636541000297650010005839601005839610";

struct Till {
    explicit Till(const std::string& base) : root(base) {
        (void)plat::files::makeFolders("C:\\Q7NFCE\\CUPOM");  // bench set-up
        ctx.printFolder = "C:\\Q7NFCE";
        ctx.SETUP2.loadLines({"1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                              "", "", "", "S"});
    }
    bench::Root root;
    plat::VirtualClock clock{plat::DateTime{2026, 3, 5, 9, 0, 0}};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    till::Context ctx{ui, sound, system};
};

fiscal::DanfeContext saleOf(int items) {
    till::receipt::ScreenHeader h{.legalName = "MERCADO", .saleStart = "05/03/2026 09:00:00", .cnpj = "1", .coupon = 1};
    fiscal::DanfeContext c;
    c.rows = till::receipt::screenHeaderLines(h);
    for (int n = 1; n <= items; ++n) {
        c.rows.push_back(till::itemLine(n, std::to_string(7891000000000 + n), "PRODUTO DE TESTE    ", "07",
                                        Amount::fromCents(12)));
        c.rows.push_back(till::quantityLineWithPackage(Amount::fromInt(1), Amount::fromCents(199), Amount::fromCents(199),
                                                       Amount::fromInt(1)));
    }
    for (int i = 0; i < 6; ++i) c.rows.push_back("");
    c.accessKey = kKey;
    c.qrText = "https://qr?p=" + kKey;
    c.now = "05/03/2026 09:00:00";
    return c;
}

void printOnce(till::Context& ctx, const fiscal::DanfeContext& sale) {
    const fiscal::DanfeNote note{.number = 1, .series = "1", .taxTotal = Amount::fromCents(1200),
                                 .saleTotal = Amount::fromCents(19900)};
    fiscal::composePrintFile(ctx, fiscal::Staging::X, fiscal::danfeLines(note, sale));
    fiscal::copyToReprintCopy(ctx, fiscal::Staging::X, fiscal::ReprintCopy::Bak);
    (void)plat::files::copy(fiscal::stagingFile(ctx, fiscal::Staging::X), fiscal::archiveCopyOf(note.number));  // bench set-up
    fiscal::handOverReprintCopy(ctx, fiscal::ReprintCopy::Bak);
    (void)plat::files::remove(fiscal::printFile(ctx));  // the agent takes it
}

void BM_Danfe(benchmark::State& state, const char* base) {
    Till till(base);
    const auto sale = saleOf(kItems);
    for (auto _ : state) printOnce(till.ctx, sale);
}
BENCHMARK_CAPTURE(BM_Danfe, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Danfe, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Floors: the document's bytes read back, and appended once with a flush.
void BM_FloorRead(benchmark::State& state, const char* base) {
    Till till(base);
    printOnce(till.ctx, saleOf(kItems));
    const std::string staged = fiscal::stagingFile(till.ctx, fiscal::Staging::X);
    for (auto _ : state) benchmark::DoNotOptimize(plat::files::readBytes(staged));
}
BENCHMARK_CAPTURE(BM_FloorRead, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloorRead, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FloorFlushedAppend(benchmark::State& state, const char* base) {
    Till till(base);
    printOnce(till.ctx, saleOf(kItems));
    const auto lines = *plat::files::readLines(fiscal::stagingFile(till.ctx, fiscal::Staging::X));
    for (auto _ : state) (void)plat::files::appendLines("C:\\Q7NFCE\\append.txt", lines);  // bench set-up
}
BENCHMARK_CAPTURE(BM_FloorFlushedAppend, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloorFlushedAppend, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
