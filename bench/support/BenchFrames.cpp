// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/BenchFrames.h"

#include <cmath>
#include <random>

#include "engine/Palette.h"

namespace glint::bench {
namespace {

// Draws the benchmarks' test frames from fixed random seeds, so repeated runs compress the same
// picture. MapLikeFrame paints in layers, lines, rings, text and then strikes, and a later layer
// overwrites an earlier one. Shapes that can leave the canvas go through Plot, which drops the
// outside points; strikes and RandomFrame write directly because their ranges are bounded
// beforehand.
void Plot(FrameCanvas& canvas, int x, int y, uint8_t value) {
    if (x >= 0 && x < CanvasWidth && y >= 0 && y < CanvasHeight) {
        canvas.At(x, y) = value;
    }
}

}  // namespace

FrameCanvas MapLikeFrame() {
    FrameCanvas canvas;
    std::mt19937 random(42);
    // Coast-like polylines: random walks in grey.
    for (int line = 0; line < 12; ++line) {
        double x = random() % 493;
        double y = random() % CanvasHeight;
        double heading = (random() % 628) / 100.0;
        for (int step = 0; step < 900; ++step) {
            // Turns by at most 0.25 radians a step, which bends the line smoothly instead of
            // scattering dots.
            heading += ((random() % 101) - 50) / 200.0;
            x += std::cos(heading);
            y += std::sin(heading);
            Plot(canvas, static_cast<int>(x), static_cast<int>(y), line % 2 == 0 ? 7 : 8);
        }
    }
    for (int ring = 1; ring <= 4; ++ring) {
        const double radius = ring * 59.0;
        // 2000 steps of pi / 1000 make one full turn. The largest ring, radius 236, is about 1483
        // pixels round, so the steps are shorter than a pixel and leave no gaps.
        for (int a = 0; a < 2000; ++a) {
            const double angle = a * 3.14159265358979 / 1000;
            Plot(canvas, MapCentreX + static_cast<int>(radius * std::cos(angle)),
                 MapCentreY + static_cast<int>(radius * std::sin(angle)), OverlayColour);
        }
    }
    // Caption text: blocky glyph-like patterns in the panel.
    for (int row = 0; row < 14; ++row) {
        const int top = 5 + row * 20;
        for (int x = 500; x < 500 + 8 * 13; ++x) {
            for (int y = top + 2; y < top + 12; ++y) {
                // Sets two of every five pixels along a row, in short runs that shift from line to
                // line.
                if ((x * 7 + y * 3 + row) % 5 < 2) {
                    Plot(canvas, x, y, row % 2 == 0 ? OverlayColour : ClockColour);
                }
            }
        }
    }
    for (int strike = 0; strike < 400; ++strike) {
        // Staying below 493 keeps the strikes clear of the text, which starts at 500.
        const int x = static_cast<int>(random() % 493);
        const int y = static_cast<int>(random() % CanvasHeight);
        canvas.At(x, y) = StrikeColour;
    }
    return canvas;
}

FrameCanvas RandomFrame() {
    FrameCanvas canvas;
    std::mt19937 random(7);
    for (int i = 0; i < CanvasPixels; ++i) {
        // Values run from 0 to 15, sixteen palette indices.
        canvas.Data()[i] = static_cast<uint8_t>(random() % 16);
    }
    return canvas;
}

}  // namespace glint::bench
