// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdlib>

#include "engine/FrameCanvas.h"

namespace glint {

// Calls `plot(x, y)` for every pixel of the map area (columns 0-492) on the line from
// (x0, y0) to (x1, y1), both ends included (Bresenham). Lines wholly beyond one side of the
// map are skipped at once.
template <typename Plot>
void WalkMapLine(int x0, int y0, int x1, int y1, Plot&& plot) {
    if ((x0 < 0 && x1 < 0) || (x0 > MapRight && x1 > MapRight) || (y0 < 0 && y1 < 0) ||
        (y0 > MapBottom && y1 > MapBottom)) {
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        if (x0 >= 0 && x0 <= MapRight && y0 >= 0 && y0 <= MapBottom) {
            plot(x0, y0);
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

}  // namespace glint
