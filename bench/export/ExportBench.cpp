// SPDX-License-Identifier: GPL-3.0-or-later
// A whole export (24 hours at one archive minute per frame: 1441 frames over 100,000 strikes a
// day, map, 4 labelled rings, crosshairs) on all cores and on one, against giflib compressing
// the same 1441 composed frames on one thread; and the same day over 1,000,000 strikes a day at
// persistence 30 and 1440 on all cores, whose times should differ little; and the day with every
// extra on (four age classes, statistics, activity graph), and the busy day with age classes.
#include <benchmark/benchmark.h>

#include "bench/support/ExportDay.h"
#include "bench/support/GiflibEncoder.h"
#include "exportsettings/SettingsLimits.h"

namespace glint::bench {
namespace {

void BM_Export(benchmark::State& state) {
    const ExportDay& day = SharedExportDay();
    const int workers = static_cast<int>(state.range(0));
    size_t size = 0;
    for (auto _ : state) {
        size = day.Export(workers).size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_GiflibEncodeOnly(benchmark::State& state) {
    // The composed frames, as giflib decodes them from our export.
    const std::vector<uint8_t> file = SharedExportDay().Export(0);
    const std::vector<std::vector<uint8_t>> frames = DecodeFrames(file);
    GiflibEncoder encoder;
    for (auto _ : state) {
        encoder.Restart();
        for (const std::vector<uint8_t>& frame : frames) {
            benchmark::DoNotOptimize(encoder.EncodeFrame(frame.data()));
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
}

// Argument: persistence in minutes.
void BM_BusyExport(benchmark::State& state) {
    const ExportDay& day = SharedBusyExportDay();
    const int persistence = static_cast<int>(state.range(0));
    size_t size = 0;
    for (auto _ : state) {
        size = day.Export(0, false, persistence).size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

ExportSettings EveryExtra() {
    ExportSettings extras;
    extras.ageClasses = AgeClassesWhenOn;
    extras.statistics = 1;
    extras.activityGraph = 1;
    return extras;
}

// Argument: 1 with every extra, 0 without (on all cores).
void BM_ExtrasExport(benchmark::State& state) {
    const ExportDay& day = SharedExportDay();
    const ExportSettings extras = EveryExtra();
    size_t size = 0;
    for (auto _ : state) {
        size = day.Export(0, false, -1, state.range(0) == 1 ? &extras : nullptr).size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

// Argument: persistence in minutes; four age classes.
void BM_BusyAgedExport(benchmark::State& state) {
    const ExportDay& day = SharedBusyExportDay();
    ExportSettings extras;
    extras.ageClasses = AgeClassesWhenOn;
    size_t size = 0;
    for (auto _ : state) {
        size = day.Export(0, false, static_cast<int>(state.range(0)), &extras).size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

// Arguments: worker threads, 0 = one per core.
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GiflibEncodeOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BusyExport)
    ->Arg(30)
    ->Arg(1440)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExtrasExport)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BusyAgedExport)
    ->Arg(30)
    ->Arg(1440)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
