// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/StrikeGeometry.h"

namespace glint {
namespace {

// Zoom 1 has half and zoom 2 a third of the scale of zoom 0; x is 41/40 of y. Constant
// divisors, so that the compiler turns the divisions into multiplications.
template <int NumeratorX, int NumeratorY, int Denominator>
int32_t CanvasIndexAtScale(int offsetX, int offsetY) {
    // C++ integer division truncates toward zero, so both signs map symmetrically.
    const int x = MapCentreX + NumeratorX * offsetX / Denominator;
    const int y = MapCentreY + NumeratorY * offsetY / Denominator;
    if (x < 0 || x > MapRight || y < 0 || y > MapBottom) {
        return -1;
    }
    return x * CanvasHeight + y;
}

}  // namespace

int32_t StrikeCanvasIndex(int offsetX, int offsetY, int zoom) {
    switch (zoom) {
        case 0:
            return CanvasIndexAtScale<738, 720, 7680>(offsetX, offsetY);
        case 1:
            return CanvasIndexAtScale<738, 720, 15360>(offsetX, offsetY);
        case 2:
            return CanvasIndexAtScale<246, 240, 7680>(offsetX, offsetY);
        default:
            return -1;
    }
}

}  // namespace glint
