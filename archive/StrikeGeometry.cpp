// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

// Constant divisors, so that the compiler turns the divisions into multiplications.
template <StrikeScale Scale>
std::optional<CanvasPoint> PixelAtScale(int offsetX, int offsetY) {
    // C++ integer division truncates toward zero, so both signs map symmetrically.
    const int x = MapCentreX + Scale.numeratorX * offsetX / Scale.denominator;
    const int y = MapCentreY + Scale.numeratorY * offsetY / Scale.denominator;
    if (x < 0 || x > MapRight || y < 0 || y > MapBottom) {
        return std::nullopt;
    }
    return CanvasPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

std::optional<CanvasPoint> StrikePixel(int offsetX, int offsetY, int zoom) {
    switch (zoom) {
        case 0:
            return PixelAtScale<StrikeScales[0]>(offsetX, offsetY);
        case 1:
            return PixelAtScale<StrikeScales[1]>(offsetX, offsetY);
        case 2:
            return PixelAtScale<StrikeScales[2]>(offsetX, offsetY);
        default:
            return std::nullopt;
    }
}

}  // namespace glint
