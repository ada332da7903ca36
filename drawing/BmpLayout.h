// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

namespace glint::bmp {

// Where the fields of a Windows bitmap file stand, from the start of the file, for every reader
// of bitmaps (the map import and the picture decoder of the map maker).

// BITMAPFILEHEADER
inline constexpr size_t SignatureOffset = 0;     // bfType, "BM"
inline constexpr size_t PixelOffsetOffset = 10;  // bfOffBits
inline constexpr size_t FileHeaderSize = 14;

// The information header that follows it: its size first, then the fields of its version.
inline constexpr size_t InfoSizeOffset = 14;  // biSize
// BITMAPINFOHEADER (40 bytes) and the V4 (108) and V5 (124) headers that extend it.
inline constexpr size_t WidthOffset = 18;        // biWidth
inline constexpr size_t HeightOffset = 22;       // biHeight
inline constexpr size_t BitCountOffset = 28;     // biBitCount
inline constexpr size_t CompressionOffset = 30;  // biCompression
inline constexpr size_t ColoursUsedOffset = 46;  // biClrUsed
inline constexpr uint32_t InfoHeaderSize = 40;
inline constexpr uint32_t V4InfoHeaderSize = 108;
inline constexpr uint32_t V5InfoHeaderSize = 124;

// BITMAPCOREHEADER (OS/2 1.x, 12 bytes): 16-bit width and height.
inline constexpr uint32_t CoreHeaderSize = 12;
inline constexpr size_t CoreWidthOffset = 18;     // bcWidth
inline constexpr size_t CoreHeightOffset = 20;    // bcHeight
inline constexpr size_t CoreBitCountOffset = 24;  // bcBitCount

// A colour table entry: blue, green, red, reserved.
inline constexpr size_t ColourEntrySize = 4;

}  // namespace glint::bmp
