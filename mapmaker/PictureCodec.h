// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mapmaker/PictureFile.h"

namespace glint {

// Decodes a whole picture file held in memory with this platform's decoders: on Linux our
// own BMP reader and libpng, libjpeg and giflib, told apart by their first bytes; on Windows
// the system's imaging component, which also reads TIFF. Checks the stated size with
// CheckPictureSize before the pixels are allocated and refuses data that ends early. A
// failure's message is the rest of a sentence that starts with the file's name.
Expected<RgbaImage> DecodePictureBytes(const std::vector<uint8_t>& file);

// Whether a file's first bytes (`head`, 8 are enough) are those of a format DecodePictureBytes
// reads.
bool StartsAsPicture(const std::vector<uint8_t>& head);

// The file name patterns of what DecodePictureBytes reads besides bitmaps (*.bmp), separated
// by ';'.
std::string PictureFilePatterns();

// Encodes `width` x `height` RGBA pixels (rows top to bottom) as a PNG file; empty when the
// platform's encoder fails.
std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace glint
