// SPDX-License-Identifier: GPL-3.0-or-later
// The three maps of a site at their default resolutions (high, intermediate, low), from
// reading the data to the finished pictures; the goal is well under 3 s for all three.
#include <benchmark/benchmark.h>

#include <memory>

#include "mapmaker/SiteMaps.h"

namespace {

void DrawThreeMaps(benchmark::State& state, double latitude, double longitude) {
    glint::SiteMapRequest request;
    request.latitude = latitude;
    request.longitude = longitude;
    auto picture = std::make_unique<glint::MapPicture>();
    for (auto _ : state) {
        for (int zoom = 0; zoom < 3; ++zoom) {
            if (const glint::Status drawn = glint::DrawSiteMap(request, zoom, *picture);
                !drawn.Ok()) {
                state.SkipWithError(drawn.Message().c_str());
                return;
            }
        }
        benchmark::DoNotOptimize(picture->pixels.data());
    }
}

// A coast of many islands, lakes among mountains, and a lake with islands.
BENCHMARK_CAPTURE(DrawThreeMaps, Bergen, 60.39, 5.32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawThreeMaps, Geneva, 46.20, 6.15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawThreeMaps, Manitoulin, 45.90, -82.00)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
