// The number pass's gap search over a month's sent folder of 31,000 NFC-e XML files: the names
// listed, each kept name's file time read, the numbers of one day sorted and the gaps found.
// Beside it the floors of the same run: the folder read with readdir and every entry stat'ed
// (what any scan of names and file times costs), and one flushed append of the run log's line.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "bench_root.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_pass.h"

namespace {

namespace nt = fiscal::numbers;

const int kFiles = std::getenv("VARELO_BENCH_SMOKE") ? 30 : 31000;
const plat::DateTime kDay{2026, 3, 3, 12, 0, 0};
const std::string kCnpj = "12345678000195";
const std::string kFolder = nt::sentFolderOf(kDay);

// A sent folder of kFiles notes of series 1, every 100th number missing; all written on kDay
// but the first tenth, written the day before.
struct Folder {
    explicit Folder(const std::string& base) : root(base) {
        (void)plat::files::makeFolders(kFolder);  // bench set-up
        std::tm local{};
        local.tm_year = kDay.year - 1900;
        local.tm_mon = kDay.month - 1;
        local.tm_mday = kDay.day;
        local.tm_hour = kDay.hour;
        local.tm_isdst = -1;
        const time_t day = std::mktime(&local);
        const auto dir = *plat::mapPath(kFolder);  // once: a new name is looked for in the whole folder
        for (int i = 0, n = 1; i < kFiles; ++i, ++n) {
            if (n % 100 == 0) ++n;
            const std::string name = nt::toolAccessKey("2603", kCnpj, 1, n) + "-nfe.xml";
            const auto path = dir / name;
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
            (void)!::write(fd, "<nfeProc/>", 10);
            const time_t when = i < kFiles / 10 ? day - 86400 : day;
            const timespec times[2] = {{when, 0}, {when, 0}};
            ::futimens(fd, times);
            ::close(fd);
        }
    }
    bench::Root root;
};

void BM_GapSearch(benchmark::State& state, const char* base) {
    Folder folder(base);
    size_t gaps = 0;
    for (auto _ : state) gaps = nt::gapsBetween(nt::sentNumbersOfDay(kFolder, kCnpj, 1, kDay)).size();
    state.counters["gaps"] = double(gaps);
}
BENCHMARK_CAPTURE(BM_GapSearch, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GapSearch, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

// Floor: readdir and a stat of every entry, nothing else.
void BM_FloorScan(benchmark::State& state, const char* base) {
    Folder folder(base);
    const std::string dir = plat::mapPath(kFolder)->string();
    for (auto _ : state) {
        DIR* d = ::opendir(dir.c_str());
        struct stat st;
        long long sum = 0;
        while (dirent* e = ::readdir(d))
            if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0) sum += st.st_mtim.tv_sec;
        ::closedir(d);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK_CAPTURE(BM_FloorScan, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FloorScan, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMillisecond);

// Floor: one flushed append of a run-log line.
void BM_FloorFlushedAppend(benchmark::State& state, const char* base) {
    bench::Root root(base);
    (void)plat::files::makeFolders(nt::kVoidingFolder);  // bench set-up
    const std::string log = std::string(nt::kVoidingFolder) + "\\RUN.TXT";
    for (auto _ : state)
        (void)plat::files::appendLine(log, "Inutilizacao - numero 100 - Inutilizacao de numero homologado");  // bench
}
BENCHMARK_CAPTURE(BM_FloorFlushedAppend, memory, bench::memoryOrDisk())->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FloorFlushedAppend, disk, bench::kDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
