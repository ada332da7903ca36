// SPDX-License-Identifier: GPL-3.0-or-later
// Our own quantiser on one 640 x 480 frame, reduced to the 13 map colours at map dithering;
// the goal is well under a second a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "mapmaker/FrameQuantiser.h"
#include "mapmaker/PaletteQuantiser.h"
#include "tests/support/PaintedFrames.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int MapColours = 13;

using glint::test::PaintFrame;

// A photo: smooth light with grain, so nearly every 5-bit bin near its colours is used.
std::vector<uint8_t> GrainyPhoto() {
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0, 8);
    return PaintFrame([&](int x, int y) {
        return std::array<double, 3>{128 + 60 * std::sin(x / 40.0 + y / 70.0) + grain(random),
                                     100 + 50 * std::cos(y / 33.0) + grain(random),
                                     80 + 70 * std::sin((x + y) / 90.0) + grain(random)};
    });
}

// A screenshot of a web map: flat areas, roads and water, with soft edges from resizing.
std::vector<uint8_t> SoftWebMap() {
    const std::vector<uint8_t> sharp = PaintFrame([](int x, int y) {
        if (std::abs((x + 2 * y) % 97) < 3 || std::abs(y - 150) < 2) {
            return std::array<double, 3>{250, 220, 120};
        }
        if (std::hypot(x - 200.0, y - 300.0) < 120 || x > 560) {
            return std::array<double, 3>{170, 210, 240};
        }
        return std::array<double, 3>{240, 238, 230};
    });
    return glint::test::Blurred(sharp);
}

void ReduceFrame(benchmark::State& state, const std::vector<uint8_t>& frame) {
    for (auto _ : state) {
        glint::QuantisedPicture reduced =
            glint::QuantiseColours(frame, Width, Height, MapColours, glint::MapDithering);
        benchmark::DoNotOptimize(reduced.indices.data());
    }
}

BENCHMARK_CAPTURE(ReduceFrame, GrainyPhoto, GrainyPhoto())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceFrame, SoftWebMap, SoftWebMap())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
