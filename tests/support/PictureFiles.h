// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace glint::test {

// Picture files whose headers claim what a test needs, with little or no pixel data behind.

// A 24-bit uncompressed Windows bitmap of `width` x `height` (negative: top-down) with
// `pixelBytes` bytes of black pixels after its 54 bytes of headers.
std::string BmpFile(int32_t width, int32_t height, size_t pixelBytes);

// A GIF whose logical screen is `width` x `height`, holding one image of 0 x 0 pixels.
std::string GifWithScreen(uint16_t width, uint16_t height);

// A PNG whose header says `width` x `height` (8-bit RGB), with an image data chunk far too
// short for that.
std::string PngWithSize(uint32_t width, uint32_t height);

}  // namespace glint::test
