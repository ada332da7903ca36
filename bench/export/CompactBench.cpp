// SPDX-License-Identifier: GPL-3.0-or-later
// The export benchmark's day exported in full and in compact form on all cores. With
// GLINT_BENCH_OUT set to a folder, the two files are also written there as full.gif and
// compact.gif (outside the timed part), for gifsicle to compare against.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/ExportDay.h"

namespace glint::bench {
namespace {

void KeepFile(const std::vector<uint8_t>& bytes, const char* name) {
    const char* folder = std::getenv("GLINT_BENCH_OUT");
    if (folder != nullptr) {
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

void Run(benchmark::State& state, bool compact) {
    const ExportDay& day = SharedExportDay();
    std::vector<uint8_t> file;
    for (auto _ : state) {
        file = day.Export(0, compact);
    }
    state.counters["bytes"] = static_cast<double>(file.size());
    KeepFile(file, compact ? "compact.gif" : "full.gif");
}

void BM_FullExport(benchmark::State& state) {
    Run(state, false);
}
void BM_CompactExport(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_FullExport)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompactExport)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
