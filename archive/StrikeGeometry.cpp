// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

// Constant divisors, so that the compiler turns the divisions into multiplications.
template <StrikeScale Scale>
int32_t CanvasIndexAtScale(int offsetX, int offsetY) {
    // C++ integer division truncates toward zero, so both signs map symmetrically.
    const int x = MapCentreX + Scale.numeratorX * offsetX / Scale.denominator;
    const int y = MapCentreY + Scale.numeratorY * offsetY / Scale.denominator;
    if (x < 0 || x > MapRight || y < 0 || y > MapBottom) {
        return -1;
    }
    return x * CanvasHeight + y;
}

}  // namespace

int32_t StrikeCanvasIndex(int offsetX, int offsetY, int zoom) {
    switch (zoom) {
        case 0:
            return CanvasIndexAtScale<StrikeScales[0]>(offsetX, offsetY);
        case 1:
            return CanvasIndexAtScale<StrikeScales[1]>(offsetX, offsetY);
        case 2:
            return CanvasIndexAtScale<StrikeScales[2]>(offsetX, offsetY);
        default:
            return -1;
    }
}

}  // namespace glint
