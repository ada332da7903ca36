// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/RangeRings.h"

#include <cstdio>
#include <utility>

#include "drawing/BitmapFont.h"
#include "engine/Palette.h"

namespace glint {
namespace {

constexpr double RingSpan = 236.0;   // radius of the outermost ring
constexpr double LabelSpan = 237.0;  // from the label base row to the outermost label's top
constexpr int LabelBaseRow = 238;
constexpr int MilesPerRange = 100;  // the outermost ring of zoom z lies (z + 1) x 100 mi out
constexpr double KilometresPerMile = 1.6;
constexpr int DigitCell = 8;
constexpr uint8_t LabelBackground = 0;
constexpr int CrossArm = 10;

// One label: opaque 8 x 8 digit cells centred between columns 246 and 247.
void DrawRingLabel(FrameCanvas& canvas, const BitmapFont& font, int number, int top) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%i", number);
    const int left = MapCentreX - DigitCell / 2 * length;
    for (int j = 0; j < length; ++j) {
        const int digit = text[j] - '0';
        for (int r = 0; r < DigitCell; ++r) {
            for (int k = 0; k < DigitCell; ++k) {
                // Bit 7 is the leftmost column of the cell.
                const int px = left + DigitCell * j + DigitCell - k;
                const int py = top + r;
                if (px >= 0 && px < CanvasWidth && py >= 0 && py < CanvasHeight) {
                    canvas.At(px, py) =
                        (font.DigitRow(digit, r) >> k & 1) != 0 ? OverlayColour : LabelBackground;
                }
            }
        }
    }
}

// The point (a, b) of octant 0 mirrored into `octant`, as offsets from the centre.
std::pair<int, int> IntoOctant(int octant, int a, int b) {
    switch (octant) {
        case 0:
            return {a, b};
        case 1:
            return {b, a};
        case 2:
            return {-b, a};
        case 3:
            return {-a, b};
        case 4:
            return {-a, -b};
        case 5:
            return {-b, -a};
        case 6:
            return {b, -a};
        default:
            return {a, -b};
    }
}

}  // namespace

void DrawRangeRings(const ExportSettings& settings, FrameCanvas& canvas) {
    // A zoom outside 0-2 has no ring count: nothing is drawn.
    if (settings.zoom < 0 || settings.zoom >= RangeCount) {
        return;
    }
    const int n = settings.ringCount[static_cast<size_t>(settings.zoom)];
    if (n < 1) {
        return;
    }
    const double step = RingSpan / n;
    for (int i = 1; i <= n; ++i) {
        DrawCircle(canvas, MapCentreX, MapCentreY, static_cast<int>(i * step), OverlayColour);
    }
    if (settings.labelRings != 1) {
        return;
    }
    const BitmapFont& font = BitmapFont::Shared();
    const double labelStep = LabelSpan / n;
    for (int i = 1; i <= n; ++i) {
        const int miles = static_cast<int>(int64_t{settings.zoom + 1} * i * MilesPerRange / n);
        const int shown = settings.units == 1 ? static_cast<int>(miles * KilometresPerMile) : miles;
        DrawRingLabel(canvas, font, shown, LabelBaseRow - static_cast<int>(i * labelStep));
    }
}

void DrawCircle(FrameCanvas& canvas, int cx, int cy, int r, uint8_t colour) {
    // The eight octants in turn, each walked with the a, b and d that the previous one left.
    auto plot = [&](int octant, int a, int b) {
        const auto [x, y] = IntoOctant(octant, a, b);
        canvas.At(cx + x, cy + y) = colour;
    };
    int a = r;
    int b = 0;
    int d = r;
    for (int octant = 0; octant < 8; ++octant) {
        if (octant % 2 == 0) {
            // From the axis towards the diagonal: b grows, a shrinks when the midpoint is out.
            d -= 2 * a;
            while (b <= a) {
                plot(octant, a, b);
                d += 2 * b + 1;
                ++b;
                if (d >= 0) {
                    d += 2 - 2 * a;
                    --a;
                }
            }
        } else {
            // Back from the diagonal to the next axis and one past it.
            d += 2 * a;
            while (b >= 0) {
                d += 1 - 2 * b;
                --b;
                if (d <= 0) {
                    d += 2 * a + 2;
                    ++a;
                }
                if (a != b) {
                    plot(octant, a, b);
                }
            }
        }
    }
}

void DrawCrosshairs(FrameCanvas& canvas) {
    for (int y = MapCentreY - CrossArm; y <= MapCentreY + CrossArm; ++y) {
        canvas.At(MapCentreX, y) = OverlayColour;
    }
    for (int x = MapCentreX - CrossArm; x <= MapCentreX + CrossArm; ++x) {
        canvas.At(x, MapCentreY) = OverlayColour;
    }
}

}  // namespace glint
