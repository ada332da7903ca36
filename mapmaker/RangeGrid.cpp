// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/RangeGrid.h"

#include <algorithm>
#include <cmath>

#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

constexpr double FarPixel = 1e6;  // keeps far-off points within int

// Pixel `centre` + trunc(offset * numerator / denominator), as strikes are plotted.
int PixelOf(double offset, int centre, int numerator, int denominator) {
    const double pixels = std::trunc(offset * numerator / denominator);
    return centre + static_cast<int>(std::clamp(pixels, -FarPixel, FarPixel));
}

// Truncation toward zero gives the centre pixel the offsets of both signs, so it is twice as
// wide as the others; the middle of every other pixel lies half a pixel past its edge. The
// centre itself is nudged off zero so that no shoreline runs exactly through a pixel's middle.
double PixelCentre(int pixel, int centre, int numerator, int denominator) {
    constexpr double Nudge = 1e-7;
    const int steps = pixel - centre;
    if (steps == 0) {
        return Nudge;
    }
    const double magnitude = (std::abs(steps) + 0.5) * denominator / numerator;
    return steps < 0 ? -magnitude : magnitude;
}

}  // namespace

RangeGrid::RangeGrid(int range) : zoom(range) {
    const StrikeScale& scale = StrikeScales[zoom];
    for (int column = 0; column <= MapRight; ++column) {
        columnCentres[column] =
            PixelCentre(column, MapCentreX, scale.numeratorX, scale.denominator);
    }
    for (int row = 0; row < CanvasHeight; ++row) {
        rowCentres[row] = PixelCentre(row, MapCentreY, scale.numeratorY, scale.denominator);
    }
}

int RangeGrid::Column(double x) const {
    const StrikeScale& scale = StrikeScales[zoom];
    return PixelOf(x, MapCentreX, scale.numeratorX, scale.denominator);
}

int RangeGrid::Row(double y) const {
    const StrikeScale& scale = StrikeScales[zoom];
    return PixelOf(y, MapCentreY, scale.numeratorY, scale.denominator);
}

double RangeGrid::Reach() const {
    const StrikeScale& scale = StrikeScales[zoom];
    const double x = (MapCentreX + 1.0) * scale.denominator / scale.numeratorX;
    const double y = (MapCentreY + 1.0) * scale.denominator / scale.numeratorY;
    return std::hypot(x, y);
}

}  // namespace glint
