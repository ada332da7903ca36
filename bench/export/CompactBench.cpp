// SPDX-License-Identifier: GPL-3.0-or-later
// The export benchmark's day exported in full and in compact form on all cores, over archives
// of three strike generator seeds (the benchmark's argument). With GLINT_BENCH_OUT set to a
// folder, the files are also written there as full-SEED.gif and compact-SEED.gif (outside the
// timed part), for gifsicle to compare against.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/support/ExportDay.h"

namespace glint::bench {
namespace {

constexpr int StrikesPerDay = 100000;
constexpr int Seeds[] = {1, 7, 42};

void KeepFile(const std::vector<uint8_t>& bytes, const std::string& name) {
    const char* folder = std::getenv("GLINT_BENCH_OUT");
    if (folder != nullptr) {
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

// One day per seed, made on first use.
const ExportDay& DayOfSeed(uint64_t seed) {
    static std::map<uint64_t, std::unique_ptr<ExportDay>> days;
    std::unique_ptr<ExportDay>& day = days[seed];
    if (!day) {
        day = std::make_unique<ExportDay>(StrikesPerDay, seed);
    }
    return *day;
}

void Run(benchmark::State& state, bool compact) {
    const uint64_t seed = static_cast<uint64_t>(state.range(0));
    const ExportDay& day = DayOfSeed(seed);
    std::vector<uint8_t> file;
    for (auto _ : state) {
        file = day.Export(0, compact);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    KeepFile(file, std::string(compact ? "compact-" : "full-") + std::to_string(seed) + ".gif");
}

void BM_FullExport(benchmark::State& state) {
    Run(state, false);
}
void BM_CompactExport(benchmark::State& state) {
    Run(state, true);
}

// Once per seed, each a single run whose wall time counts.
void OverThreeDays(benchmark::internal::Benchmark* registered) {
    for (const int seed : Seeds) {
        registered->Arg(seed);
    }
    registered->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FullExport)->Apply(OverThreeDays);
BENCHMARK(BM_CompactExport)->Apply(OverThreeDays);

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
