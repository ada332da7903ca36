// SPDX-License-Identifier: GPL-3.0-or-later
// EncodeFrame against giflib's EGifPutLine on the same pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchFrames.h"
#include "bench/support/GiflibEncoder.h"
#include "engine/GifFrameEncoder.h"

namespace glint::bench {
namespace {

// Times two GIF encoders on identical pixels: each benchmark builds its frame here before the
// timed loop, so drawing it is not measured. One encoder object then serves all iterations of a
// run.
FrameCanvas FrameFor(int kind) {
    return kind == 0 ? MapLikeFrame() : RandomFrame();
}

void BM_EncodeFrame(benchmark::State& state) {
    const FrameCanvas indices = FrameFor(static_cast<int>(state.range(0)));
    GifFrameEncoder encoder;
    std::vector<uint8_t> frame;
    // Clearing keeps the capacity, so the loop allocates for the output only if a frame outgrows 1
    // MiB.
    frame.reserve(1 << 20);
    for (auto _ : state) {
        frame.clear();
        encoder.EncodeFrame(indices, 100, frame);
        benchmark::DoNotOptimize(frame.data());
    }
    // The buffer is cleared in each iteration, so this is the size of one frame.
    state.counters["bytes"] = static_cast<double>(frame.size());
}

void BM_Giflib(benchmark::State& state) {
    const FrameCanvas indices = FrameFor(static_cast<int>(state.range(0)));
    GiflibEncoder encoder;
    int frames = 0;
    for (auto _ : state) {
        // Restarts at iterations 64, 128 and so on, with the clock stopped so that their cost
        // stays out of the result.
        if (++frames % 64 == 0) {
            state.PauseTiming();
            encoder.Restart();  // keeps the memory file small
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(encoder.EncodeFrame(indices.Data()));
    }
}

// Argument 0: map-like frame; 1: random frame.
BENCHMARK(BM_EncodeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Giflib)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glint::bench

BENCHMARK_MAIN();
