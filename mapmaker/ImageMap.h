// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"
#include "mapmaker/MapBitmap.h"
#include "mapmaker/PictureFile.h"

namespace glint {

// Stretch fills the whole 640 x 480 frame; Letterbox keeps the picture's shape, with black
// bars at the sides or at the top and bottom.
enum class ImageFit { Stretch, Letterbox };

// Turns any PNG, JPEG, GIF or BMP into a background map: scaled to 640 x 480 and reduced to at
// most 13 colours (0-12). Takes only what DecodePicture takes (a regular file within the size
// caps). A failure names the file and the fault.
Status MakeImageMap(const std::string& imagePath, ImageFit fit, MapPicture& picture);

// MakeImageMap in two steps, for a caller that asks the user between them: the picture read
// (what DecodePicture takes, or a sentence why not), then the map made of it.
Expected<RgbaImage> ReadMapPicture(const std::string& imagePath);
Status MakeMapOfPicture(RgbaImage image, ImageFit fit, MapPicture& picture);

// Whether the file starts as a picture this build reads; by its first bytes only, so cheap.
bool IsPictureFile(const std::string& path);

// The file name patterns of the pictures this build reads besides bitmaps ("*.png;*.jpg;..."),
// for a picker; empty when it reads none.
std::string MapPicturePatterns();

// Whether this build makes maps from pictures and writes the screenshot guide.
bool ImageMapsBuilt();

}  // namespace glint
