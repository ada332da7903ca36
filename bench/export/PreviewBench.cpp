// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's jump to a frame: a 24-hour day at one archive minute per frame (1441 frames)
// over 100,000 strikes a day, with map, 4 labelled rings and crosshairs. A jump renders the
// frame and compresses it for the size estimate; the goal is below 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/support/ExportDay.h"
#include "engine/FrameCanvas.h"
#include "export/FramePreview.h"

namespace glint::bench {
namespace {

// Opening the preview: the static picture, the day file read, the first frame.
void BM_PreviewOpenAndFirstFrame(benchmark::State& state) {
    const ExportDay& day = SharedExportDay();
    PrintedMessages messages;
    FrameCanvas picture;
    for (auto _ : state) {
        FramePreview preview(day.settings, messages);
        preview.RenderFrame(1, picture);
        benchmark::DoNotOptimize(picture.Data());
    }
}

// Moving the slider: any frame of the day, in random order, once the preview is open.
void BM_PreviewJumpToAnyFrame(benchmark::State& state) {
    PrintedMessages messages;
    FramePreview preview(SharedExportDay().settings, messages);
    const int32_t count = preview.Schedule().frameCount;
    if (count != 1441) {
        state.SkipWithError("the day does not have 1441 frames");
        return;
    }
    FrameCanvas picture;
    preview.RenderFrame(1, picture);
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> frames(1, count);
    for (auto _ : state) {
        preview.RenderFrame(frames(random), picture);
        benchmark::DoNotOptimize(picture.Data());
    }
}

BENCHMARK(BM_PreviewOpenAndFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewJumpToAnyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
