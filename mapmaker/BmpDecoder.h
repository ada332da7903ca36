// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glint {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // red, green, blue, alpha; rows top to bottom
};

// Decodes a Windows or OS/2 bitmap of any header version: 1, 4, 8, 16, 24 or 32 bits per
// pixel, uncompressed, RLE4, RLE8 or with bit fields, bottom-up or top-down, up to 100 million
// pixels. Empty on success, else the rest of a sentence that starts with the file's name
// ("is not a bitmap file").
std::string DecodeBmp(const std::vector<uint8_t>& file, RgbaImage& image);

}  // namespace glint
