// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "io/Status.h"

namespace glint {

// A background map as the import takes it: palette indices row by row (element y * 640 + x),
// and the colour table in red, green, blue order. Map pixels use 0-12; the table's entries
// 13-15 are written as the fixed overlay, strike and clock colours whatever they hold.
struct MapPicture {
    std::array<uint8_t, CanvasPixels> pixels{};
    Palette colours{};
};

// The whole file of a 640 x 480, 4-bit, uncompressed Windows 3.x bitmap.
std::vector<uint8_t> EncodeMapBitmap(const MapPicture& picture);

// Writes the bitmap through a temporary file beside `path`. A failure names the file or folder
// that failed.
Status WriteMapBitmap(const std::string& path, const MapPicture& picture);

// map-100mi.bmp, map-200mi.bmp, map-300mi.bmp for `zoom` 0-2.
std::string MapFileName(int zoom);
// What a map's file name ends in for `zoom` 0-2: "-100mi.bmp", after "map" or a picture's name.
std::string MapFileEnding(int zoom);

}  // namespace glint
