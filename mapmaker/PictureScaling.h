// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "mapmaker/PictureFile.h"

namespace glint {

// Scales a picture to `width` x `height` pixels (both above 0), each channel on its own: a new
// pixel is the average of the area of the picture it covers where the picture shrinks, and
// lies on a straight line between the two nearest pixels where it grows. Red, green, blue,
// alpha; rows top to bottom.
std::vector<uint8_t> ScalePicture(const RgbaImage& image, int width, int height);

}  // namespace glint
