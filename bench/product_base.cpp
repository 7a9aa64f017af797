// The product base at supermarket scale: loading a 200,000-record BASEPDV.TXT against reading
// its bytes, look-ups by code, and the resident memory the loaded base takes.
//
// VARELO_BENCH_RECORDS sets the number of records; VARELO_BENCH_SMOKE (the test suite's smoke
// run) makes it tiny.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/platform/temp_root.h"
#include "../tests/sale/product_fixture.h"
#include "platform/files.h"
#include "sale/product_base.h"

using namespace till;

namespace {

constexpr const char* kBasePath = R"(C:\VARELO\DADOS\BASEPDV.TXT)";

int64_t recordCount() {
    if (std::getenv("VARELO_BENCH_SMOKE")) return 2000;
    if (const char* n = std::getenv("VARELO_BENCH_RECORDS")) return std::max<int64_t>(100, std::atoll(n));
    return 200000;
}

// A generated store: the base file under a temporary till root, and codes to look up.
struct Store {
    TempRoot root;
    int64_t records = 0;
    long long fileBytes = 0;
    std::vector<uint64_t> present;  // codes of the base, in random order
    std::vector<uint64_t> absent;   // valid EAN codes that are not in it
    uint64_t shared = 0;            // a code carried by three products
    std::vector<std::string> inStore;

    Store() {
        records = recordCount();
        std::mt19937_64 rng(2026);
        const char* words[] = {"ARROZ", "FEIJÃO", "CAFÉ", "AÇÚCAR", "LEITE", "ÓLEO", "MACARRÃO", "BISCOITO",
                               "SABÃO", "DETERGENTE", "REFRIGERANTE", "SUCO", "CERVEJA", "QUEIJO", "PRESUNTO",
                               "IOGURTE", "MANTEIGA", "FARINHA", "SAL", "MOLHO", "EXTRATO", "SARDINHA"};
        const char* brands[] = {"VALE DOURADO", "BOM GRÃO", "SERRA ALTA", "DOCE VIDA", "CAMPO BOM",
                                "VACA MALHADA", "SANTA CLARA", "BOA MESA", "DO SÍTIO", "PRIMAVERA"};
        const char* sizes[] = {"1KG", "5KG", "500G", "1L", "2L", "350ML", "900ML", "200G", "12X1L", "6UN"};
        const char* departments[] = {"MERCEARIA", "BEBIDAS", "LIMPEZA", "HIGIENE", "FRIOS", "HORTIFRUTI"};
        const char* units[] = {"UN", "UN", "UN", "UN", "UN", "UN", "KG", "PC", "CX", "LT"};
        const char* makers[] = {"789191", "789610", "789835", "789700", "789365", "789641"};

        (void)plat::files::makeFolders(R"(C:\VARELO\DADOS)");  // the file written next shows it
        std::ofstream out(root / "c/VARELO/DADOS/BASEPDV.TXT", std::ios::binary);
        out << product_test::kHeader << "\r\n";
        std::string previous;
        for (int64_t i = 1; i <= records; ++i) {
            product_test::Product p;
            if (i > 1 && (i % 997 == 0 || i % 997 == 1)) {
                p.code = previous;  // every 997 rows, three products share a code
            } else if (i % 20 == 0) {
                p.code = product_test::ean13("2" + product_test::num(i, 11));  // in-store code
                if (inStore.size() < 4096) inStore.push_back(p.code);
            } else {
                p.code = product_test::ean13(std::string(makers[rng() % 6]) + product_test::num(i, 6));
            }
            previous = p.code;
            p.priceCents = int64_t(rng() % 20000);
            p.description = std::string(words[rng() % 22]) + " " + brands[rng() % 10] + " " + sizes[rng() % 10];
            p.complement = departments[rng() % 6];
            p.unit = units[rng() % 10];
            p.secondPriceCents = p.priceCents;
            p.secondCode = std::to_string(1000 + i);
            p.ncm = product_test::num(int64_t(rng() % 100000000), 8);
            if (rng() % 10 == 0) p.clubPriceCents = p.priceCents * 9 / 10;
            out << product_test::record(p) << "\r\n";
            const uint64_t code = *codeValueOf(p.code);
            if (i % 997 == 0) shared = code;
            if (rng() % 16 == 0 || present.size() < 64) present.push_back(code);
        }
        out.close();
        if (shared == 0) shared = present.front();
        std::shuffle(present.begin(), present.end(), rng);
        for (int i = 0; i < 4096; ++i) absent.push_back(*codeValueOf(product_test::ean13("9" + product_test::num(i, 11))));
        fileBytes = plat::files::size(kBasePath).value_or(0);
    }
};

Store& store() {
    static Store s;
    return s;
}

const ProductBase& loadedBase() {
    static const std::unique_ptr<ProductBase> base = [] {
        auto b = std::make_unique<ProductBase>();
        b->load(kBasePath);
        return b;
    }();
    return *base;
}

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak resident memory (VmHWM) in MB; the peak is reset first when `reset`.
double peakMB(bool reset) {
    if (reset) std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
    }
    return kb / 1024.0;
}

double millisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Resident memory taken by a loaded base, against the file's size (run first, on a fresh heap).
void BM_ResidentMemory(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        malloc_trim(0);
        const double before = residentMB();
        const double peakBefore = peakMB(true);
        ProductBase base;
        base.load(kBasePath);
        const double after = residentMB();
        const double peak = peakMB(false);
        benchmark::DoNotOptimize(base.rows());
        const double fileMB = double(s.fileBytes) / (1024.0 * 1024.0);
        state.counters["file_MB"] = fileMB;
        state.counters["rss_growth_MB"] = after - before;
        state.counters["rss_per_file"] = (after - before) / fileMB;
        state.counters["peak_per_file"] = (peak - std::min(peakBefore, before)) / fileMB;
        state.counters["rows"] = double(base.rows());
    }
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: the file's bytes read into memory.
void BM_ReadBytes(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        auto bytes = plat::files::readBytes(kBasePath);
        benchmark::DoNotOptimize(bytes->data());
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.fileBytes);
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

// CRIALISTAGEM's work: the file read and indexed. Each iteration also times a plain read of the
// same file (outside the measured time), so the ratio compares the two in the same conditions.
void BM_Load(benchmark::State& state) {
    Store& s = store();
    double readMs = 0, loadMs = 0;
    std::unique_ptr<ProductBase> base;
    for (auto _ : state) {
        state.PauseTiming();
        base.reset();
        auto t = std::chrono::steady_clock::now();
        auto bytes = plat::files::readBytes(kBasePath);
        benchmark::DoNotOptimize(bytes->data());
        readMs += millisSince(t);
        bytes.reset();
        base = std::make_unique<ProductBase>();
        state.ResumeTiming();
        t = std::chrono::steady_clock::now();
        base->load(kBasePath);
        loadMs += millisSince(t);
    }
    base.reset();
    const double n = double(state.iterations());
    state.counters["read_ms"] = readMs / n;
    state.counters["load_ms"] = loadMs / n;
    state.counters["load_per_read"] = loadMs / readMs;
    state.SetBytesProcessed(int64_t(state.iterations()) * s.fileBytes);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Looks the codes up in turn, one a timed iteration; how many were found.
template <class Codes>
int64_t lookUpInTurn(benchmark::State& state, const Codes& codes) {
    const ProductBase& base = loadedBase();
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        found += base.first(codes[i]) > 0;
        if (++i == codes.size()) i = 0;
    }
    return found;
}

void BM_LookupPresent(benchmark::State& state) {
    if (lookUpInTurn(state, store().present) != int64_t(state.iterations()))
        state.SkipWithError("a present code was not found");
}
BENCHMARK(BM_LookupPresent);

void BM_LookupAbsent(benchmark::State& state) {
    if (lookUpInTurn(state, store().absent) != 0) state.SkipWithError("an absent code was found");
}
BENCHMARK(BM_LookupAbsent);

// Every product of a code shared by three, in file order.
void BM_LookupShared(benchmark::State& state) {
    const uint64_t code = store().shared;
    const ProductBase& base = loadedBase();
    ProductRow rows = 0;
    for (auto _ : state) {
        for (ProductRow r : base.find(code)) {
            benchmark::DoNotOptimize(r);
            ++rows;
        }
    }
    state.counters["products"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_LookupShared);

// The first 12 digits of a code (typed without its check digit).
void BM_LookupFirst12(benchmark::State& state) {
    const auto& codes = store().present;
    const ProductBase& base = loadedBase();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.first(codes[i] / 10, CodeColumns::First12));
        if (++i == codes.size()) i = 0;
    }
}
BENCHMARK(BM_LookupFirst12);

// An in-store code typed in the input box (VerificarPesavel's look-up).
void BM_LookupInStore(benchmark::State& state) {
    const auto& codes = store().inStore;
    const ProductBase& base = loadedBase();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.GRID_CHINES().find(codes[i]));
        if (++i == codes.size()) i = 0;
    }
}
BENCHMARK(BM_LookupInStore);

// The browser's search when nothing matches: the whole list's display texts are read.
void BM_BrowserSearchWholeList(benchmark::State& state) {
    const ProductBase& base = loadedBase();
    for (auto _ : state) benchmark::DoNotOptimize(base.findPrefix(1, "XAROPE"));
}
BENCHMARK(BM_BrowserSearchWholeList)->Unit(benchmark::kMillisecond);

}  // namespace
