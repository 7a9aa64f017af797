// An X reading at the end of a busy day: a journal of 1,000 sales of 10 items (cash with change,
// cards, a few cancelled sales, withdrawals and supplies), recounted by the classic and by the
// modality tally, written to the running totals, composed in the staging file and handed over
// to the printing agent (a stand-in that takes the print file at once). On the disk (/tmp) and
// with the till root in memory (/dev/shm), each beside its physical floor measured in the same
// run: reading the journal's bytes, and one flushed append.
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes the day ten sales.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_root.h"
#include "fiscal/exchange_files.h"
#include "fiscal/exchange_peers.h"
#include "journal/journal_paths.h"
#include "journal/journal_records.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "sale/aberto.h"
#include "procedures/readings.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "ui/ui.h"

namespace {

namespace files = plat::files;
namespace journal = till::journal;
using plat::Amount;

const bool kSmoke = std::getenv("VARELO_BENCH_SMOKE") != nullptr;
const int kSales = kSmoke ? 10 : 1000;
const plat::DateTime kDay{2026, 3, 4, 18, 0, 0};
const char* const kPrintFolder = "C:\\Q7NFCE";
const char* const kModalities[] = {"CARTAO CREDITO", "CARTAO DEBITO", "PIX", "DINHEIRO"};

// The day's journal: every 50th sale cancelled, every 100th followed by a withdrawal and a supply.
std::vector<std::string> dayJournal() {
    std::vector<std::string> lines;
    journal::SaleRef sale{"04/03/2026 10:00:00", 0};
    for (int n = 1; n <= kSales; ++n) {
        sale.coupon = n;
        lines.push_back(journal::openingRecord("1", "1", ""));
        Amount total;
        for (int i = 0; i < 10; ++i) {
            const Amount price = Amount::fromCents(199 + 37 * i);
            total += price;
            lines.push_back(journal::itemSaleRecord(sale, {"7891910588138", price, Amount::fromInt(1), price,
                                                           "ARROZ TIPO 1 5KG", {}, {}}));
        }
        std::vector<std::string> closing;
        if (n % 3 == 0) {
            closing.push_back(journal::tenderRecord(sale, total, n % 2 ? "CARTAO CREDITO" : "CARTAO", "1"));
        } else {
            const Amount paid = Amount::fromInt(100);
            closing.push_back(journal::tenderRecord(sale, paid, "DINHEIRO", "1"));
            closing.push_back(journal::changeRecord(sale, paid - total, "1"));
        }
        closing.push_back(journal::totalRecord(sale, total, "1"));
        lines.insert(lines.end(), closing.begin(), closing.end());
        lines.push_back(journal::endOfSaleRecord(kDay));
        if (n % 50 == 0) {
            journal::Reversal r;
            r.supervisorName = "CARLOS";
            r.coupon = n;
            for (const auto& line : closing) lines.push_back(journal::reversalOf(line, r));
        }
        if (n % 100 == 0) {
            lines.push_back(journal::cashMovementRecord(journal::withdrawal(Amount::fromInt(200)), kDay, "1", "1"));
            lines.push_back(journal::cashMovementRecord(journal::supply(Amount::fromInt(50)), kDay, "1", "1"));
        }
    }
    return lines;
}

// The printing agent: takes the print file as soon as it is there.
class Agent final : public fiscal::ExchangePeer {
public:
    void poll() override { (void)files::remove(std::string(kPrintFolder) + "\\acbr_comando.txt"); }  // bench set-up
};

// A till of one day on its own root.
struct Till {
    explicit Till(const char* base, bool modalities) : root(base) {
        (void)files::makeFolders(journal::tillFolder("1"));  // bench set-up
        (void)files::makeFolders(kPrintFolder);  // bench set-up
        (void)files::makeFolders("C:\\VARELO\\DADOS");  // bench set-up
        (void)files::writeLines(journal::saleJournal("1", kDay), dayJournal());  // bench set-up
        ctx.tillNumber = "1";
        ctx.operatorCode = "1";
        ctx.printFolder = kPrintFolder;
        ctx.SETUP2.set(till::S2::PRINTER_MODE, "S");
        ctx.SETUP2.set(till::S2::REPLAY_MODE, "N");
        auto& sale = ctx.form<till::ABERTO>();
        sale.runningTotalsFile = journal::runningTotalsFile(kDay);
        if (modalities) {
            ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "S");
            auto& grid = sale.grid("GRID_PAG_MODALIDADES");
            grid.setMaxRows(static_cast<int>(std::size(kModalities)) + 1);
            for (int r = 0; r < static_cast<int>(std::size(kModalities)); ++r) grid.setCell(r + 1, 1, kModalities[r]);
        }
    }
    bench::Root root;
    plat::VirtualClock clock{kDay};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    till::Context ctx{ui, sound, system};
    Agent agent;
    fiscal::ScopedPeer turns{agent};
};

void reading(benchmark::State& state, const char* base, bool modalities) {
    Till till(base, modalities);
    auto& sale = till.ctx.form<till::ABERTO>();
    for (auto _ : state) till::X_LPT1(till.ctx, sale);
    state.counters["journal_lines"] = static_cast<double>(dayJournal().size());
}

// Floor: the journal's bytes read once.
void readBytes(benchmark::State& state, const char* base) {
    Till till(base, false);
    const std::string path = journal::saleJournal("1", kDay);
    for (auto _ : state) benchmark::DoNotOptimize(files::readBytes(path));
}

// Floor: one record appended and flushed.
void flushedAppend(benchmark::State& state, const char* base) {
    Till till(base, false);
    const std::string path = journal::saleJournal("1", kDay);
    for (auto _ : state) (void)files::appendLine(path, "CLIENTE04/03/2026");  // bench set-up
}

}  // namespace

BENCHMARK_CAPTURE(reading, classic_disk, bench::kDisk, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reading, modality_disk, bench::kDisk, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBytes, floor_disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(flushedAppend, floor_disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reading, classic_memory, bench::memoryOrDisk(), false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reading, modality_memory, bench::memoryOrDisk(), true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readBytes, floor_memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(flushedAppend, floor_memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMillisecond);
