// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mapmaker/PictureFile.h"

namespace glint {

// The decoders behind DecodePicture, one per format, each over a whole file in memory. Each
// checks the size its header states with CheckPictureSize before it allocates the pixels, and
// refuses data that ends before the last pixel. PNG and GIF keep their transparency in alpha
// (the GIF's screen around its first image is transparent); BMP and JPEG pixels are opaque.
// A failure's message is the rest of a sentence that starts with the file's name ("is not a
// bitmap file").
Expected<RgbaImage> DecodeBmp(const std::vector<uint8_t>& file);
Expected<RgbaImage> DecodePng(const std::vector<uint8_t>& file);
Expected<RgbaImage> DecodeJpeg(const std::vector<uint8_t>& file);
Expected<RgbaImage> DecodeGif(const std::vector<uint8_t>& file);

// Fails when a picture of `width` x `height` pixels may not be decoded, with the rest of a
// sentence that starts with the file's name.
Status CheckPictureSize(int64_t width, int64_t height);

}  // namespace glint
