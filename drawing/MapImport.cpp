// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/MapImport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "drawing/BmpLayout.h"
#include "io/InputFile.h"
#include "io/LittleEndian.h"

namespace glint {
namespace {

using namespace bmp;

// Windows bitmap: file header (14 bytes), information header (40 bytes, or the 108-byte V4 and
// 124-byte V5 forms that extend it and that common tools write), colour table, pixels.
constexpr size_t MaxHeadersSize = FileHeaderSize + V5InfoHeaderSize;
constexpr size_t TableEntries = 16;
constexpr int RowBytes = CanvasWidth / 2;
constexpr size_t PixelDataSize = size_t{RowBytes} * CanvasHeight;

// Only the low byte of biSize is tested, as the product's import does: every map it takes must
// import here too.
constexpr uint8_t Win3InfoHeaderSize = 40;
constexpr int BitsPerPixel = 4;
constexpr int MapColours = 13;  // entries 13-15 keep their fixed roles

const char* const RangeLabels[RangeCount] = {"100 mi/160 km", "200 mi/320 km", "300 mi/480 km"};

// The header bytes actually read; a field beyond them counts as not matching.
struct Headers {
    uint8_t bytes[MaxHeadersSize] = {};
    size_t length = 0;

    bool Has(size_t offset, size_t size) const { return offset + size <= length; }
    int64_t Read(size_t offset, size_t size) const {
        const uint32_t value = ReadLittleEndian(bytes + offset, size);
        return size == 4 ? static_cast<int32_t>(value) : static_cast<int64_t>(value);
    }
};

// The size of an information header the import reads, or 0 (an OS/2 header or anything else).
size_t InfoHeaderSize(const Headers& headers) {
    if (headers.Has(InfoSizeOffset, 1) && headers.bytes[InfoSizeOffset] == Win3InfoHeaderSize) {
        return Win3InfoHeaderSize;
    }
    if (headers.Has(InfoSizeOffset, 4)) {
        const int64_t size = headers.Read(InfoSizeOffset, 4);
        if (size == V4InfoHeaderSize || size == V5InfoHeaderSize) {
            return static_cast<size_t>(size);
        }
    }
    return 0;
}

// Where the colour table and the pixels stand, as the headers say. The table has biClrUsed
// entries when that is 1 to 15, else 16; pixels start at bfOffBits unless that points into the
// headers or the table, in which case they follow the table.
struct Layout {
    size_t tableOffset;
    size_t tableEntries;
    size_t pixelOffset;
};

Layout LayoutOf(const Headers& headers) {
    Layout layout{};
    layout.tableOffset = FileHeaderSize + InfoHeaderSize(headers);
    const int64_t coloursUsed = headers.Read(ColoursUsedOffset, 4);
    layout.tableEntries = coloursUsed >= 1 && coloursUsed < static_cast<int64_t>(TableEntries)
                              ? static_cast<size_t>(coloursUsed)
                              : TableEntries;
    const size_t tableEnd = layout.tableOffset + layout.tableEntries * ColourEntrySize;
    const auto pixelOffset = static_cast<uint32_t>(headers.Read(PixelOffsetOffset, 4));
    layout.pixelOffset = pixelOffset >= tableEnd ? pixelOffset : tableEnd;
    return layout;
}

// Fails with the first failed test's message; succeeds when the headers describe a usable map.
Status TestHeaders(const Headers& headers, const std::string& range) {
    if (!headers.Has(SignatureOffset, 2) || headers.bytes[0] != 'B' || headers.bytes[1] != 'M') {
        return Failure("The file specified for " + range + " is not a bitmap file.");
    }
    if (InfoHeaderSize(headers) == 0) {
        return Failure("The file specified for " + range +
                       " is not a WIN3.1 bitmap.\nMaybe you saved it as an OS/2 bitmap?");
    }
    if (!headers.Has(WidthOffset, 4) || !headers.Has(HeightOffset, 4) ||
        headers.Read(WidthOffset, 4) != CanvasWidth ||
        headers.Read(HeightOffset, 4) != CanvasHeight) {
        return Failure("The bitmap specified for " + range + " is not 640 x 480 pixels.");
    }
    if (!headers.Has(BitCountOffset, 2) || headers.Read(BitCountOffset, 2) != BitsPerPixel) {
        return Failure("The bitmap specified for " + range +
                       " is not a 4-bit (16 colours) bitmap.");
    }
    if (!headers.Has(CompressionOffset, 4) || headers.Read(CompressionOffset, 4) != 0) {
        return Failure(
            "The bitmap specified for " + range +
            " is RLE compressed.\nCompressed bitmaps are not supported by this program.");
    }
    return {};
}

// Entries the table does not have (biClrUsed below 13) are black.
Palette ToGifPalette(const uint8_t* colourTable) {
    Palette palette = DefaultPalette;  // entries 13-15 are the fixed overlay, strike and clock
    for (int i = 0; i < MapColours; ++i) {
        const uint8_t* entry = colourTable + ColourEntrySize * i;
        palette[static_cast<size_t>(3 * i)] = entry[2];      // red
        palette[static_cast<size_t>(3 * i + 1)] = entry[1];  // green
        palette[static_cast<size_t>(3 * i + 2)] = entry[0];  // blue
    }
    return palette;
}

// Rows are stored bottom row first, two pixels per byte with the left one in the high bits.
void UnpackPixels(const uint8_t* pixels, FrameCanvas& canvas) {
    for (int r = 0; r < CanvasHeight; ++r) {
        const uint8_t* row = pixels + size_t{RowBytes} * r;
        uint8_t* out = &canvas.At(0, CanvasHeight - 1 - r);
        for (int k = 0; k < RowBytes; ++k) {
            out[2 * k] = static_cast<uint8_t>(row[k] >> 4);
            out[2 * k + 1] = static_cast<uint8_t>(row[k] & 0x0F);
        }
    }
}

bool ReadAt(std::FILE* file, size_t offset, uint8_t* buffer, size_t size) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(buffer, 1, size, file) == size;
}

}  // namespace

Expected<std::optional<Palette>> LoadBackgroundMap(const ExportSettings& settings,
                                                   FrameCanvas& canvas, ExportProgress& progress) {
    const std::optional<Palette> noMap;
    if (settings.zoom < 0 || settings.zoom >= RangeCount) {
        return noMap;
    }
    const std::string& path = settings.mapFile[static_cast<size_t>(settings.zoom)];
    if (path.empty()) {
        return noMap;
    }
    const std::string range = RangeLabels[settings.zoom];

    const InputFile map = OpenRegularFile(path);
    if (!map) {
        return Failure("Bitmap for " + range + " could not be opened.");
    }
    Headers headers;
    headers.length = std::fread(headers.bytes, 1, MaxHeadersSize, map.get());
    if (Status tested = TestHeaders(headers, range); !tested.Ok()) {
        return tested;
    }

    // Colour table and pixels read whole before the canvas is touched: a file cut short leaves
    // the canvas and the default palette as they are.
    const Layout layout = LayoutOf(headers);
    uint8_t colourTable[TableEntries * ColourEntrySize] = {};
    std::vector<uint8_t> pixels(PixelDataSize);
    const size_t tableBytes = layout.tableEntries * ColourEntrySize;
    if (!ReadAt(map.get(), layout.tableOffset, colourTable, tableBytes) ||
        !ReadAt(map.get(), layout.pixelOffset, pixels.data(), pixels.size())) {
        return Failure("The bitmap specified for " + range + " is incomplete.");
    }
    const Palette palette = ToGifPalette(colourTable);
    progress.EnterPhase(ExportPhase::AddingMap);
    UnpackPixels(pixels.data(), canvas);
    return std::optional<Palette>(palette);
}

}  // namespace glint
