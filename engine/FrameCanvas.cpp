// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FrameCanvas.h"

#include <algorithm>

namespace glint {

// Zeroes the pixels in place, so pointers from Data() stay valid.
void FrameCanvas::Clear() {
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
}

}  // namespace glint
