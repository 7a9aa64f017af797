// The contingency resend at the X reading after a day offline: 1,000 notes in
// C:\VARELO\CONTINGENCIA\ sent oldest first to the monitor stand-in in-process (authorising
// each), each filed whole in ENVIADAS and nfces and removed, on the virtual clock (the resend's
// waits cost nothing). With the till root in memory (/dev/shm) and on the disk (/tmp), each
// beside its physical floor measured in the same run: reading one note's bytes, and one
// flushed append. The figure to read is the counter per_note (seconds per note).
//
// VARELO_BENCH_SMOKE (the test suite's smoke run) makes it ten notes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_root.h"
#include "fiscal/exchange_peers.h"
#include "monitor/lib/monitor_note.h"
#include "monitor/lib/monitor_standin.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "procedures/contingency_folder.h"
#include "procedures/nfce_resend.h"
#include "sale/aberto.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "ui/ui.h"

namespace {

namespace files = plat::files;

const bool kSmoke = std::getenv("VARELO_BENCH_SMOKE") != nullptr;
const int kNotes = kSmoke ? 10 : 1000;
const plat::DateTime kDay{2026, 3, 4, 18, 0, 0};
const char* const kMonitor = "C:\\ACBRMON";

// Note n, issued in the day backwards (the last number oldest), so the order is the resend's own.
std::pair<std::string, std::string> note(int n) {
    tools::Note note;
    note.cnpj = "11222333000181";
    note.number = n;
    note.emissionType = 9;
    note.numericCode = plat::Format(int64_t(n + 1), "00000000");
    note.total = "10.00";
    note.issued = kDay.plusMillis(-int64_t(n) * 30000);
    note.key = tools::accessKey(note);
    return {note.key + "-nfe.xml", tools::noteXml(note, std::nullopt)};
}

struct Till {
    explicit Till(const char* base) : root(base) {
        (void)files::makeFolders(kMonitor);  // bench set-up
        (void)files::makeFolders(fiscal::kContingencyFolder);  // bench set-up
        (void)files::makeFolders("C:\\VARELO\\DADOS");  // bench set-up
        ctx.monitorFolder = kMonitor;
        ctx.SETUP0.set(till::S0::CNPJ, "11.222.333/0001-81");
        ctx.SETUP2.set(till::S2::MONITOR_FOLDER, kMonitor);
        ctx.SETUP2.set(till::S2::RESEND_AT_X, "S");
        ctx.SETUP2.set(till::S2::RESEND_TRANSMITS, "S");
        ctx.SETUP2.set(till::S2::OFFLINE_NUMBER_SKIP, "3");
        auto& sale = ctx.form<till::ABERTO>();
        sale.sync.nfceCounterFile = "C:\\VARELO\\DADOS\\CNPJ_11222333000181_CX001_CONTA.txt";
    }
    // The day's notes, written without flushes (set-up, not measured).
    void offlineDay() {
        for (int n = 1; n <= kNotes; ++n) {
            const auto [name, xml] = note(n);
            (void)files::writeBytes(fiscal::kContingencyFolder + name, xml, files::Flush::None);  // bench set-up
        }
    }
    bench::Root root;
    plat::VirtualClock clock{kDay};
    ui::Ui ui{clock};
    plat::RecordingSound sound;
    plat::RecordingSystem system{clock};
    till::Context ctx{ui, sound, system};
    tools::MonitorStandIn monitor{clock, tools::MonitorMode::Authorise, kMonitor};
    fiscal::ScopedPeer turns{monitor};
};

void resend(benchmark::State& state, const char* base) {
    Till till(base);
    auto& sale = till.ctx.form<till::ABERTO>();
    for (auto _ : state) {
        state.PauseTiming();
        till.offlineDay();
        state.ResumeTiming();
        fiscal::NFCE_ENVIAR_CONTINGENCIA(till.ctx, sale);
    }
    if (!files::list(fiscal::kContingencyFolder, "*.XML").empty()) state.SkipWithError("notes left unsent");
    state.counters["per_note"] = benchmark::Counter(double(kNotes) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Floor: one note's bytes read.
void readNote(benchmark::State& state, const char* base) {
    Till till(base);
    const auto [name, xml] = note(1);
    const std::string path = fiscal::kContingencyFolder + name;
    (void)files::writeText(path, xml);  // bench set-up
    for (auto _ : state) benchmark::DoNotOptimize(files::readBytes(path));
}

// Floor: one line appended and flushed.
void flushedAppend(benchmark::State& state, const char* base) {
    Till till(base);
    for (auto _ : state) (void)files::appendLine(fiscal::kResendErrorsLog, "04/03/2026 18:00:00 NFE 1");  // bench set-up
}

}  // namespace

BENCHMARK_CAPTURE(resend, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readNote, floor_memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flushedAppend, floor_memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(resend, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(readNote, floor_disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flushedAppend, floor_disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);
