// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <algorithm>

namespace glint {

void FrameCanvas::Clear() {
    std::fill(pixels.begin(), pixels.end(), int16_t{0});
}

}  // namespace glint
