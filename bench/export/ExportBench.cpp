// SPDX-License-Identifier: GPL-3.0-or-later
// A whole export (24 hours at one archive minute per frame: 1441 frames over 100,000 strikes a
// day, map, 4 labelled rings, crosshairs) on all cores and on one, against giflib compressing
// the same 1441 composed frames on one thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/GiflibEncoder.h"
#include "export/CreateAnimation.h"
#include "io/ByteSink.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"

namespace glint::bench {
namespace {

class QuietMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageIcon) override {
        std::fprintf(stderr, "export message: %s\n", text.c_str());
    }
};

struct Fixture {
    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glint-export-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        SampleArchiveOptions archive;
        archive.days = 2;
        archive.startDate = COleDateTime(2024, 7, 14, 0, 0, 0);
        archive.strikesPerDay = 100000;
        archive.outputDirectory = folder;
        if (const std::string error = WriteSampleArchive(archive); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        if (const std::string error = WriteSampleMaps(folder); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        settings.dataDirectory = folder;
        settings.mapFile[0] = folder + "/map-100mi.bmp";
        settings.zoom = 0;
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

    std::vector<uint8_t> Export(int workers) {
        FrameCanvas canvas;
        MemorySink sink;
        sink.bytes.reserve(256 << 20);
        SilentProgress progress;
        QuietMessages messages;
        CreateAnimation(settings, canvas, sink, progress, messages, {workers});
        return std::move(sink.bytes);
    }

    std::string folder;
    ExportSettings settings;
};

Fixture& SharedFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_Export(benchmark::State& state) {
    Fixture& fixture = SharedFixture();
    const int workers = static_cast<int>(state.range(0));
    size_t size = 0;
    for (auto _ : state) {
        size = fixture.Export(workers).size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_GiflibEncodeOnly(benchmark::State& state) {
    Fixture& fixture = SharedFixture();
    // The composed frames, as giflib decodes them from our export.
    const std::vector<uint8_t> file = fixture.Export(0);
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

// Arguments: worker threads, 0 = one per core.
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GiflibEncodeOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
