// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/FrameCanvas.h"

namespace glint {

// The extras' places in the caption panel below the clock: statistics lines, the legend of age
// colours and the activity graph, each at a fixed place whether or not the others are on.
struct ExtrasLayout {
    static constexpr int Left = 500;
    static constexpr int Width = 140;
    static constexpr int StatisticsTop = 302;
    static constexpr int StatisticsHeight = 45;  // three lines
    static constexpr int LegendTop = 348;
    static constexpr int LegendHeight = 68;  // a heading and three lines of two entries
    static constexpr int GraphTop = 418;
    static constexpr int GraphBarsTop = 434;  // below the line with the busiest count
    static constexpr int GraphBottom = 479;
    static constexpr int GraphColumns = Width;  // one interval of the period per column
    static constexpr uint8_t Background = 0;
};

// The figures of one frame's window, as the statistics lines show them.
struct StormFigures {
    int64_t strikes = 0;
    std::optional<int64_t> ratePerMinute;  // none when persistence is 0
    std::optional<int> nearestDistance;    // in the ring labels' unit; none for an empty window
    const char* nearestBearing = "";       // "N", "NE", ...; empty at distance 0
};

// Clears the statistics lines and writes "Strikes: n", "Rate: n/min", "Nearest: n mi NW".
void DrawStatistics(FrameCanvas& canvas, const StormFigures& figures, int units);

// Clears the legend and draws a swatch of each class colour (newest first) with its ages in
// minutes (seconds when a class is shorter than a minute); `boundaries` holds the classes' lower
// ages and then the window's end, in 2-second units.
void DrawAgeLegend(FrameCanvas& canvas, std::span<const uint8_t> classColours,
                   std::span<const int64_t> boundaries);

// Clears the graph and draws one bar per column, scaled to the busiest column, with its count.
void DrawActivityBars(FrameCanvas& canvas, std::span<const uint32_t> columnCounts);

}  // namespace glint
