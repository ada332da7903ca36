// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace glint {
namespace {

// Checks how a strike's offsets become a canvas pixel at each zoom, and where the map area ends.
// Tables pair offsets with the expected column and row, and PixelOf turns a row into the optional
// that StrikePixel returns. Columns run from 0 to 492 and rows from 0 to 479, so -1 cannot be a
// real column and can stand for a strike that is not plotted.
constexpr int Off = -1;

struct GeometryCase {
    int offsetX;
    int offsetY;
    int zoom;
    int x;  // Off: not plotted
    int y;
};

// Looks at x alone to decide that nothing is plotted; the y of such a row is a filler.
std::optional<CanvasPoint> PixelOf(const GeometryCase& c) {
    if (c.x == Off) {
        return std::nullopt;
    }
    return CanvasPoint{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)};
}

// The last row shows the truncation: at zoom 2 an offset of -1 stays on column 246, where rounding
// down would give 245.
TEST(StrikeGeometry, TransformsOffsetsPerZoomTruncatingTowardZero) {
    const GeometryCase cases[] = {
        {100, -100, 0, 255, 231}, {1000, 1000, 1, 294, 286}, {1000, 1000, 2, 278, 271},
        {-11, 0, 0, 245, 240},    {11, 0, 0, 247, 240},      {0, -11, 0, 246, 239},
        {0, 0, 0, 246, 240},      {-1, 1, 2, 246, 240},
    };
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(StrikePixel(c.offsetX, c.offsetY, c.zoom), PixelOf(c))
            << c.offsetX << "," << c.offsetY << " zoom " << c.zoom;
    }
}

// The offsetY limits are uneven because 240 rows lie above the centre row and 239 below it.
TEST(StrikeGeometry, PlotsOnlyInsideTheMapArea) {
    const GeometryCase cases[] = {
        // zoom 0: offsetX -2570 to 2570, offsetY -2570 to 2559
        {2570, 0, 0, 492, 240},
        {2571, 0, 0, Off, 0},
        {-2570, 0, 0, 0, 240},
        {-2571, 0, 0, Off, 0},
        {0, -2570, 0, 246, 0},
        {0, -2571, 0, Off, 0},
        {0, 2559, 0, 246, 479},
        {0, 2560, 0, Off, 0},
        // zoom 1: offsetX -5140 to 5140, offsetY -5141 to 5119
        {5140, 0, 1, 492, 240},
        {5141, 0, 1, Off, 0},
        {-5140, 0, 1, 0, 240},
        {-5141, 0, 1, Off, 0},
        {0, -5141, 1, 246, 0},
        {0, -5142, 1, Off, 0},
        {0, 5119, 1, 246, 479},
        {0, 5120, 1, Off, 0},
        // zoom 2: offsetX -7711 to 7711, offsetY -7711 to 7679
        {7711, 0, 2, 492, 240},
        {7712, 0, 2, Off, 0},
        {-7711, 0, 2, 0, 240},
        {-7712, 0, 2, Off, 0},
        {0, -7711, 2, 246, 0},
        {0, -7712, 2, Off, 0},
        {0, 7679, 2, 246, 479},
        {0, 7680, 2, Off, 0},
        // the extremes of 16-bit offsets
        {32767, 32767, 2, Off, 0},
        {-32768, -32768, 2, Off, 0},
    };
    for (const GeometryCase& c : cases) {
        EXPECT_EQ(StrikePixel(c.offsetX, c.offsetY, c.zoom), PixelOf(c))
            << c.offsetX << "," << c.offsetY << " zoom " << c.zoom;
    }
}

TEST(StrikeGeometry, PlotsNothingForAZoomWithoutTransform) {
    // Offsets 0, 0 hit the map centre at zooms 0 to 2, so only the zoom can be the reason for an
    // empty result.
    for (const int zoom : {-1, 3, 100}) {
        EXPECT_EQ(StrikePixel(0, 0, zoom), std::nullopt) << "zoom " << zoom;
    }
}

}  // namespace
}  // namespace glint
