// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/ExtrasPanel.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "drawing/BitmapFont.h"
#include "engine/Palette.h"

namespace glint {
namespace {

// Draws the three extras of the caption panel: statistics lines, the legend of age colours and the
// activity graph. Each drawing function first clears its own block, because DrawString sets only
// the set bits of a glyph and older text would show through. After that it formats into a local
// buffer and draws at places taken from ExtrasLayout, so the three do not depend on each other or
// on an order of calls.
constexpr int LineHeight = 15;
constexpr int SwatchSize = 8;
// Centres the swatch on the 16-row glyphs beside it: 4 rows above, 8 of swatch, 4 below.
constexpr int SwatchTopInLine = 4;
constexpr int SwatchGap = 2;
// Two columns of 70 fill the panel's width of 140.
constexpr int LegendColumnWidth = 70;
constexpr int LegendRows = 3;
constexpr size_t LegendTextChars = 7;  // what fits beside a swatch in half the panel
constexpr int UnitsPerMinute = 30;
constexpr int SecondsPerUnit = 2;
constexpr size_t LineChars = 17;  // 136 of the panel's 140 columns

void ClearRows(FrameCanvas& canvas, int top, int height) {
    for (int y = top; y < top + height; ++y) {
        std::fill_n(&canvas.At(ExtrasLayout::Left, y), ExtrasLayout::Width,
                    ExtrasLayout::Background);
    }
}

// Does no clipping of its own, unlike DrawString, so the box must lie within the canvas.
void FillBox(FrameCanvas& canvas, int left, int top, int width, int height, uint8_t colour) {
    for (int y = top; y < top + height; ++y) {
        std::fill_n(&canvas.At(left, y), width, colour);
    }
}

// snprintf returns a negative number on failure; max turns it into an empty line, where the cast
// alone would give a huge length.
void DrawLine(FrameCanvas& canvas, int line, const char* text, int length) {
    DrawString(canvas, ExtrasLayout::Left, ExtrasLayout::StatisticsTop + line * LineHeight,
               std::string_view(text, static_cast<size_t>(std::max(length, 0))), ClockColour);
}

}  // namespace

void DrawStatistics(FrameCanvas& canvas, const StormFigures& figures, int units) {
    ClearRows(canvas, ExtrasLayout::StatisticsTop, ExtrasLayout::StatisticsHeight);
    char text[64];
    DrawLine(
        canvas, 0, text,
        std::snprintf(text, sizeof text, "Strikes: %lld", static_cast<long long>(figures.strikes)));
    if (figures.ratePerMinute) {
        DrawLine(canvas, 1, text,
                 std::snprintf(text, sizeof text, "Rate: %lld/min",
                               static_cast<long long>(*figures.ratePerMinute)));
    } else {
        DrawLine(canvas, 1, text, std::snprintf(text, sizeof text, "Rate: -"));
    }
    // Only 1 means kilometres; any other value shows miles.
    const char* unit = units == 1 ? "km" : "mi";
    int length = 0;
    if (!figures.nearestDistance) {
        length = std::snprintf(text, sizeof text, "Nearest: none");
    } else if (*figures.nearestBearing == '\0') {
        length = std::snprintf(text, sizeof text, "Nearest: %i %s", *figures.nearestDistance, unit);
    } else {
        length = std::snprintf(text, sizeof text, "Nearest: %i %s %s", *figures.nearestDistance,
                               unit, figures.nearestBearing);
        // "Nearest: 120 mi NW" has 18 characters, one too many; "Nearest: 120mi NW" has 17.
        if (static_cast<size_t>(length) > LineChars) {  // three digits and two letters: no space
            length = std::snprintf(text, sizeof text, "Nearest: %i%s %s", *figures.nearestDistance,
                                   unit, figures.nearestBearing);
        }
    }
    DrawLine(canvas, 2, text, length);
}

void DrawAgeLegend(FrameCanvas& canvas, std::span<const uint8_t> classColours,
                   std::span<const int64_t> boundaries) {
    ClearRows(canvas, ExtrasLayout::LegendTop, ExtrasLayout::LegendHeight);
    const size_t classes = classColours.size();
    // `boundaries` must hold one entry more than there are classes; the last is the age at which
    // the window ends. With 4 classes, a window of 100 units is below 4 * 30 = 120, so the ages
    // are shown in seconds.
    const int64_t window = boundaries[classes];
    // A class shorter than a minute has its ages in seconds: minutes would repeat.
    const bool inSeconds = classes > 1 && window < static_cast<int64_t>(classes) * UnitsPerMinute;
    DrawString(canvas, ExtrasLayout::Left, ExtrasLayout::LegendTop,
               inSeconds ? "Age (s):" : "Age (min):", OverlayColour);
    // An age of 45 units is 90 seconds, or (45 + 15) / 30 = 2 minutes, rounded to the nearest with
    // halves going up.
    const auto shown = [&](int64_t unitsOld) {
        return inSeconds ? unitsOld * SecondsPerUnit
                         : (unitsOld + UnitsPerMinute / 2) / UnitsPerMinute;
    };
    for (size_t k = 0; k < classes; ++k) {
        // Fills the first column downwards, then the second: k = 4 gives column 1 and its second
        // row, at x 570 and y 378. Six classes fill the panel; a seventh would start at x 640, to
        // the right of it.
        const int column = static_cast<int>(k) / LegendRows;
        const int left = ExtrasLayout::Left + column * LegendColumnWidth;
        const int top =
            ExtrasLayout::LegendTop + (1 + static_cast<int>(k) % LegendRows) * LineHeight;
        FillBox(canvas, left, top + SwatchTopInLine, SwatchSize, SwatchSize, classColours[k]);
        char text[48];
        const long long from = shown(boundaries[k]);
        const long long to = shown(boundaries[k + 1]);
        // An empty window would otherwise read "0-0".
        int length = window == 0 ? std::snprintf(text, sizeof text, "0")
                                 : std::snprintf(text, sizeof text, "%lld-%lld", from, to);
        // "120-150" just fits with 7 characters; "100-1000" has 8 and becomes "100+".
        if (static_cast<size_t>(length) > LegendTextChars) {
            length = std::snprintf(text, sizeof text, "%lld+", from);
        }
        DrawString(canvas, left + SwatchSize + SwatchGap, top,
                   std::string_view(text, static_cast<size_t>(length)), ClockColour);
    }
}

void DrawActivityBars(FrameCanvas& canvas, std::span<const uint32_t> columnCounts) {
    ClearRows(canvas, ExtrasLayout::GraphTop,
              ExtrasLayout::GraphBottom + 1 - ExtrasLayout::GraphTop);
    // max_element returns the end iterator for an empty span, which must not be dereferenced.
    const uint32_t busiest =
        columnCounts.empty() ? 0 : *std::max_element(columnCounts.begin(), columnCounts.end());
    char text[48];
    const int length = std::snprintf(text, sizeof text, "Peak: %u", busiest);
    DrawString(canvas, ExtrasLayout::Left, ExtrasLayout::GraphTop,
               std::string_view(text, static_cast<size_t>(length)), OverlayColour);
    // 479 + 1 - 434 = 46 rows. The 64-bit type also makes the product below 64 bits wide; in 32
    // bits it would overflow for counts above about 93 million. With a busiest count of 100, a
    // count of 1 gives (46 + 99) / 100 = 1 row and a count of 100 gives all 46.
    constexpr int64_t barRows = ExtrasLayout::GraphBottom + 1 - ExtrasLayout::GraphBarsTop;
    // The test of busiest keeps the division below from dividing by zero when no interval has a
    // strike; the graph then shows just "Peak: 0". Columns are not clipped here, so the span
    // should hold at most GraphColumns counts.
    for (size_t column = 0; column < columnCounts.size() && busiest > 0; ++column) {
        // Rounded up, so that every interval with a strike shows at least one row.
        const int64_t height = (columnCounts[column] * barRows + busiest - 1) / busiest;
        for (int64_t row = 0; row < height; ++row) {
            canvas.At(ExtrasLayout::Left + static_cast<int>(column),
                      ExtrasLayout::GraphBottom - static_cast<int>(row)) = OverlayColour;
        }
    }
}

}  // namespace glint
