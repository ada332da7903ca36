// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glint::test {

// Whole picture files written by the libraries made for each format, for the decoders to read.

// RGBA pixels, rows top to bottom, as a PNG.
std::string PngFile(int width, int height, const std::vector<uint8_t>& rgba);

// `components` samples a pixel (1 grey, 3 RGB, 4 CMYK as stored, with an Adobe marker), rows top
// to bottom, at quality 100 and full colour resolution.
enum class JpegScans { Sequential, Progressive };
std::string JpegFile(int width, int height, int components, const std::vector<uint8_t>& samples,
                     JpegScans scans = JpegScans::Sequential);

// One image of a GIF: colour indices row by row (written in interlaced order when asked).
struct GifImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int transparentIndex = -1;  // -1: no graphic control extension
    std::vector<uint8_t> indices;
};
// A GIF89a with a global colour table of `colours` (a power of two, 2 to 256 entries).
std::string GifFile(int screenWidth, int screenHeight,
                    const std::vector<std::array<uint8_t, 3>>& colours,
                    const std::vector<GifImage>& images);

}  // namespace glint::test
