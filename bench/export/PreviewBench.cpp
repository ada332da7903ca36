// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's jump to a frame: a 24-hour day at one archive minute per frame (1441 frames)
// over 100,000 strikes a day, with map, 4 labelled rings and crosshairs. A jump renders the
// frame and compresses it for the size estimate; the goal is below 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/FrameCanvas.h"
#include "export/FramePreview.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint::bench {
namespace {

class PrintedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageIcon) override {
        std::fprintf(stderr, "preview message: %s\n", text.c_str());
    }
};

struct Fixture {
    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glint-preview-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        SampleArchiveOptions archive;
        archive.days = 2;
        archive.startDate = COleDateTime(2024, 7, 14, 0, 0, 0);
        archive.strikesPerDay = 100000;
        archive.outputDirectory = folder;
        std::string error = WriteSampleArchive(archive);
        if (error.empty()) {
            error = WriteSampleMaps(folder);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        settings.dataDirectory = folder;
        settings.mapFile[0] = folder + "/map-100mi.bmp";
        settings.ringCount = {4, 4, 4};
        settings.labelRings = 1;
        settings.crosshairs = 1;
        settings.persistenceMinutes = 30;
        settings.rateMinutesPerSecond = 1;
        settings.frameDelay = 100;
        settings.startTime = COleDateTime(2024, 7, 14, 0, 0, 0);
        settings.endTime = COleDateTime(2024, 7, 15, 0, 0, 0);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::string folder;
    ExportSettings settings;
    PrintedMessages messages;
};

Fixture& SharedFixture() {
    static Fixture fixture;
    return fixture;
}

// Opening the preview: the static picture, the day file read, the first frame.
void BM_PreviewOpenAndFirstFrame(benchmark::State& state) {
    Fixture& fixture = SharedFixture();
    std::vector<uint8_t> indices(CanvasPixels);
    for (auto _ : state) {
        FramePreview preview(fixture.settings, fixture.messages);
        benchmark::DoNotOptimize(preview.RenderFrame(1, indices.data()));
    }
}

// Moving the slider: any frame of the day, in random order, once the preview is open.
void BM_PreviewJumpToAnyFrame(benchmark::State& state) {
    Fixture& fixture = SharedFixture();
    FramePreview preview(fixture.settings, fixture.messages);
    const int32_t count = preview.Timeline().frameCount;
    if (count != 1441) {
        state.SkipWithError("the day does not have 1441 frames");
        return;
    }
    std::vector<uint8_t> indices(CanvasPixels);
    preview.RenderFrame(1, indices.data());
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> frames(1, count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview.RenderFrame(frames(random), indices.data()));
    }
}

BENCHMARK(BM_PreviewOpenAndFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewJumpToAnyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
