// SPDX-License-Identifier: GPL-3.0-or-later
// One day of export frames (one archive minute per frame, persistence 30, zoom 0) over an
// archive of 100,000 strikes a day: the plain scan that reads the files every frame against
// the archive loaded once, with one frame's encoding as the yardstick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/StrikeArchive.h"
#include "bench/support/BenchFrames.h"
#include "engine/GifFrameEncoder.h"
#include "tests/support/PlainStrikeScan.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint::bench {
namespace {

constexpr int FrameCount = 1441;  // 24 hours at one minute per frame, both ends
constexpr int PersistenceMinutes = 30;
constexpr int Zoom = 0;
constexpr int StrikesPerDay = 100000;

// The day before the exported day is there too, for the windows that reach back past midnight.
class SampleArchive {
public:
    SampleArchive() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glintreel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        directory = pattern;
        options.days = 3;
        options.strikesPerDay = StrikesPerDay;
        options.outputDirectory = directory;
        if (!WriteSampleArchive(options).Ok()) {
            std::abort();
        }
        firstFrame = options.startDate + COleDateTimeSpan(1, 0, 0, 0);
    }
    ~SampleArchive() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    COleDateTime FrameTime(int frame) const {
        return firstFrame + COleDateTimeSpan(0, 0, frame, 0);
    }

    SampleArchiveOptions options;
    std::string directory;
    COleDateTime firstFrame;
};

const SampleArchive& Archive() {
    static const SampleArchive archive;
    return archive;
}

void SetFrameCounter(benchmark::State& state) {
    // Time per frame.
    state.counters["per_frame"] = benchmark::Counter(
        FrameCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The marks are left on: every frame costs what it costs in a plain scan.
void BM_PlainScanExport(benchmark::State& state) {
    const SampleArchive& archive = Archive();
    ExportSettings settings;
    settings.dataDirectory = archive.directory;
    settings.persistenceMinutes = PersistenceMinutes;
    settings.zoom = Zoom;
    FrameCanvas canvas;
    for (auto _ : state) {
        for (int frame = 0; frame < FrameCount; ++frame) {
            test::PlotStrikesPlainly(settings, archive.FrameTime(frame), canvas);
        }
    }
    SetFrameCounter(state);
}

// Loading is part of every export, so the archive is made afresh each time.
void BM_LoadedArchiveExport(benchmark::State& state) {
    const SampleArchive& archive = Archive();
    std::vector<CanvasPoint> pixels;
    for (auto _ : state) {
        StrikeArchive strikes(archive.directory);
        for (int frame = 0; frame < FrameCount; ++frame) {
            strikes.CollectStrikePixels(archive.FrameTime(frame), PersistenceMinutes, Zoom, pixels);
        }
    }
    SetFrameCounter(state);
}

// Reading the two day files that the first frame needs.
void BM_LoadFirstFrame(benchmark::State& state) {
    const SampleArchive& archive = Archive();
    std::vector<CanvasPoint> pixels;
    for (auto _ : state) {
        StrikeArchive strikes(archive.directory);
        strikes.CollectStrikePixels(archive.FrameTime(0), PersistenceMinutes, Zoom, pixels);
    }
}

void BM_EncodeOneFrame(benchmark::State& state) {
    const FrameCanvas indices = MapLikeFrame();
    GifFrameEncoder encoder;
    std::vector<uint8_t> frame;
    frame.reserve(1 << 20);
    for (auto _ : state) {
        frame.clear();
        encoder.EncodeFrame(indices, 100, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}

BENCHMARK(BM_PlainScanExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadedArchiveExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
