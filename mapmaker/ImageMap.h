// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"
#include "mapmaker/MapBitmap.h"

namespace glint {

// Stretch fills the whole 640 x 480 frame; Letterbox keeps the picture's shape, with black
// bars at the sides or at the top and bottom.
enum class ImageFit { Stretch, Letterbox };

// Turns any PNG, JPEG, GIF or BMP into a background map: scaled to 640 x 480 and reduced to at
// most 13 colours (0-12). Takes only what DecodePicture takes (a regular file within the size
// caps). A failure names the file and the fault.
Status MakeImageMap(const std::string& imagePath, ImageFit fit, MapPicture& picture);

// Whether this build makes maps from pictures and writes the screenshot guide.
bool ImageMapsBuilt();

}  // namespace glint
