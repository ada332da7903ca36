// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/MapImport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "io/InputFile.h"

namespace glint {
namespace {

// Windows 3.x bitmap: file header (14 bytes), information header (40 bytes), colour table.
constexpr size_t SignatureOffset = 0;
constexpr size_t InfoSizeOffset = 14;
constexpr size_t WidthOffset = 18;
constexpr size_t HeightOffset = 22;
constexpr size_t BitCountOffset = 28;
constexpr size_t CompressionOffset = 30;
constexpr size_t HeadersSize = 54;
constexpr size_t ColourTableSize = 16 * 4;  // blue, green, red, reserved
constexpr int RowBytes = CanvasWidth / 2;
constexpr size_t PixelDataSize = size_t{RowBytes} * CanvasHeight;

constexpr uint8_t InfoHeaderSize = 40;
constexpr int BitsPerPixel = 4;
constexpr int MapColours = 13;  // entries 13-15 keep their fixed roles

const char* const RangeLabels[RangeCount] = {"100 mi/160 km", "200 mi/320 km", "300 mi/480 km"};

// The header bytes actually read; a field beyond them counts as not matching.
struct Headers {
    uint8_t bytes[HeadersSize] = {};
    size_t length = 0;

    bool Has(size_t offset, size_t size) const { return offset + size <= length; }
    int64_t Read(size_t offset, size_t size) const {
        uint32_t value = 0;
        for (size_t i = size; i-- > 0;) {
            value = value << 8 | bytes[offset + i];
        }
        return size == 4 ? static_cast<int32_t>(value) : static_cast<int64_t>(value);
    }
};

// The first failed test's message, or an empty text when the headers describe a usable map.
std::string TestHeaders(const Headers& headers, const std::string& range) {
    if (!headers.Has(SignatureOffset, 2) || headers.bytes[0] != 'B' || headers.bytes[1] != 'M') {
        return "The file specified for " + range + " is not a bitmap file.";
    }
    if (!headers.Has(InfoSizeOffset, 1) || headers.bytes[InfoSizeOffset] != InfoHeaderSize) {
        return "The file specified for " + range +
               " is not a WIN3.1 bitmap.\nMaybe you saved it as an OS/2 bitmap?";
    }
    if (!headers.Has(WidthOffset, 4) || !headers.Has(HeightOffset, 4) ||
        headers.Read(WidthOffset, 4) != CanvasWidth ||
        headers.Read(HeightOffset, 4) != CanvasHeight) {
        return "The bitmap specified for " + range + " is not 640 x 480 pixels.";
    }
    if (!headers.Has(BitCountOffset, 2) || headers.Read(BitCountOffset, 2) != BitsPerPixel) {
        return "The bitmap specified for " + range + " is not a 4-bit (16 colours) bitmap.";
    }
    if (!headers.Has(CompressionOffset, 4) || headers.Read(CompressionOffset, 4) != 0) {
        return "The bitmap specified for " + range +
               " is RLE compressed.\nCompressed bitmaps are not supported by this program.";
    }
    return {};
}

Palette ToGifPalette(const uint8_t* colourTable) {
    Palette palette = DefaultPalette;  // entries 13-15 are the fixed overlay, strike and clock
    for (int i = 0; i < MapColours; ++i) {
        const uint8_t* entry = colourTable + 4 * i;
        palette[static_cast<size_t>(3 * i)] = entry[2];      // red
        palette[static_cast<size_t>(3 * i + 1)] = entry[1];  // green
        palette[static_cast<size_t>(3 * i + 2)] = entry[0];  // blue
    }
    return palette;
}

// Rows are stored bottom row first, two pixels per byte with the left one in the high bits.
void UnpackPixels(const uint8_t* pixels, FrameCanvas& canvas) {
    int16_t* column = canvas.Data();
    for (int r = 0; r < CanvasHeight; ++r) {
        const int y = CanvasHeight - 1 - r;
        const uint8_t* row = pixels + size_t{RowBytes} * r;
        for (int k = 0; k < RowBytes; ++k) {
            column[(2 * k) * CanvasHeight + y] = static_cast<int16_t>(row[k] >> 4);
            column[(2 * k + 1) * CanvasHeight + y] = static_cast<int16_t>(row[k] & 0x0F);
        }
    }
}

}  // namespace

std::optional<Palette> LoadBackgroundMap(const ExportSettings& settings, FrameCanvas& canvas,
                                         ExportProgress& progress, MessageSink& messages) {
    if (settings.zoom < 0 || settings.zoom >= RangeCount) {
        return std::nullopt;
    }
    const std::string& path = settings.mapFile[static_cast<size_t>(settings.zoom)];
    if (path.empty()) {
        return std::nullopt;
    }
    const std::string range = RangeLabels[settings.zoom];

    const InputFile map = OpenRegularFile(path);
    if (!map) {
        messages.ShowMessage("Bitmap for " + range + " could not be opened.", MessageIcon::Stop);
        return std::nullopt;
    }
    Headers headers;
    headers.length = std::fread(headers.bytes, 1, HeadersSize, map.get());
    const std::string failure = TestHeaders(headers, range);
    if (!failure.empty()) {
        messages.ShowMessage(failure, MessageIcon::Stop);
        return std::nullopt;
    }

    // Colour table and pixels in one read, all of it before the canvas is touched: a file cut
    // short leaves the canvas and the default palette as they are.
    std::vector<uint8_t> body(ColourTableSize + PixelDataSize);
    if (std::fread(body.data(), 1, body.size(), map.get()) != body.size()) {
        messages.ShowMessage("The bitmap specified for " + range + " is incomplete.",
                             MessageIcon::Stop);
        return std::nullopt;
    }
    const Palette palette = ToGifPalette(body.data());
    progress.SetItemText(ProgressItem::Phase, "Adding bitmap...");
    UnpackPixels(body.data() + ColourTableSize, canvas);
    return palette;
}

}  // namespace glint
