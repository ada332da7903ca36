// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/MapBitmap.h"

#include "io/LittleEndian.h"
#include "io/WholeFile.h"

namespace glint {
namespace {

constexpr int RowBytes = CanvasWidth / 2;

// Windows 3.x bitmap layout: file header, information header, colour table, pixels.
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t ColourTableSize = PaletteEntries * 4;
constexpr uint32_t PixelOffset = FileHeaderSize + InfoHeaderSize + ColourTableSize;  // 118
constexpr uint32_t PixelBytes = RowBytes * CanvasHeight;
constexpr uint32_t FileSize = PixelOffset + PixelBytes;
constexpr int32_t PixelsPerMetre = 2835;  // 72 dpi
constexpr uint16_t BitsPerPixel = 4;
constexpr int FirstFixedColour = OverlayColour;

// The colours every export writes for 13-15, so that viewers show the map as it will look.
constexpr std::array<uint8_t, 9> FixedColours = {0, 125, 109, 255, 255, 0, 255, 255, 255};

}  // namespace

std::vector<uint8_t> EncodeMapBitmap(const MapPicture& picture) {
    std::vector<uint8_t> file;
    file.reserve(FileSize);
    // BITMAPFILEHEADER
    file.push_back('B');
    file.push_back('M');
    AppendLittleEndian(file, FileSize, 4);
    AppendLittleEndian(file, 0, 4);  // reserved
    AppendLittleEndian(file, PixelOffset, 4);
    // BITMAPINFOHEADER
    AppendLittleEndian(file, InfoHeaderSize, 4);
    AppendLittleEndian(file, CanvasWidth, 4);
    AppendLittleEndian(file, CanvasHeight, 4);  // positive: bottom row first
    AppendLittleEndian(file, 1, 2);             // planes
    AppendLittleEndian(file, BitsPerPixel, 2);
    AppendLittleEndian(file, 0, 4);  // BI_RGB, uncompressed
    AppendLittleEndian(file, PixelBytes, 4);
    AppendLittleEndian(file, PixelsPerMetre, 4);
    AppendLittleEndian(file, PixelsPerMetre, 4);
    AppendLittleEndian(file, PaletteEntries, 4);  // colours used
    AppendLittleEndian(file, 0, 4);               // colours important: all
    // Colour table: blue, green, red, reserved
    for (int i = 0; i < PaletteEntries; ++i) {
        const uint8_t* rgb = i < FirstFixedColour ? &picture.colours[i * 3]
                                                  : &FixedColours[(i - FirstFixedColour) * 3];
        file.push_back(rgb[2]);
        file.push_back(rgb[1]);
        file.push_back(rgb[0]);
        file.push_back(0);
    }
    // Pixels: bottom row first, the left pixel of each pair in the high four bits.
    for (int y = CanvasHeight - 1; y >= 0; --y) {
        const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * CanvasWidth;
        for (int x = 0; x < CanvasWidth; x += 2) {
            file.push_back(static_cast<uint8_t>((row[x] & 0x0F) << 4 | (row[x + 1] & 0x0F)));
        }
    }
    return file;
}

Status WriteMapBitmap(const std::string& path, const MapPicture& picture) {
    return WriteWholeFile(path, EncodeMapBitmap(picture));
}

std::string MapFileEnding(int zoom) {
    std::string ending = "-";
    ending += std::to_string((zoom + 1) * 100);
    return ending + "mi.bmp";
}

std::string MapFileName(int zoom) {
    return "map" + MapFileEnding(zoom);
}

}  // namespace glint
