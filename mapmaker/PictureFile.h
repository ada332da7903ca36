// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

// The largest picture file and picture taken: a map has only 640 x 480 pixels, and larger ones
// would only cost memory (4 bytes a pixel while decoding).
inline constexpr uint64_t MaxPictureFileBytes = 200'000'000;
inline constexpr int64_t MaxPicturePixels = 40'000'000;

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue, alpha; rows top to bottom
};

// Reads a PNG, JPEG, GIF (its first image) or BMP file. Refuses, before decoding,
// what is no regular file (a folder, a named pipe, a device) or is larger than
// MaxPictureFileBytes, and, before allocating its pixels, a picture of no pixels or more than
// MaxPicturePixels; refuses data that ends early. A failure names the file and the fault.
Expected<RgbaImage> DecodePicture(const std::string& path);

}  // namespace glint
