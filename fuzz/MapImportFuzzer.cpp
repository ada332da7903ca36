// SPDX-License-Identifier: GPL-3.0-or-later
// Background bitmaps of any content: the import either takes a complete 640 x 480 4-bit map,
// pixel for pixel, or reports one failure and leaves the canvas as it was.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "drawing/MapImport.h"
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "fuzz/FuzzSupport.h"
#include "reporting/ExportProgress.h"
#include "reporting/MessageSink.h"

namespace {

using namespace glint;
using glint::fuzz::FuzzInput;
using glint::fuzz::Require;

constexpr int ZoomChoices = 5;  // -1 to 3
constexpr uint8_t Untouched = 7;
constexpr size_t FileHeaderBytes = 14;
constexpr size_t HeaderBytesRead = FileHeaderBytes + 124;  // up to a V5 information header
constexpr size_t FullTable = 16;
constexpr size_t RowBytes = CanvasWidth / 2;
constexpr uint64_t PixelBytes = uint64_t{RowBytes} * CanvasHeight;

// Header fields past the end of a short file read as zero.
uint32_t ReadLe(const std::string& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) {
        const size_t at = offset + i;
        value = value << 8 | (at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0U);
    }
    return value;
}

// Where a usable map keeps its colour table and pixels.
struct MapLayout {
    size_t tableOffset = 0;
    size_t tableEntries = 0;
    uint64_t pixelOffset = 0;
};

// The rules a map must meet, written out plainly: a Windows 3 (40-byte, tested on its low byte),
// V4 or V5 information header; 640 x 480; 4 bits; uncompressed; biClrUsed 1-15 entries or a
// full table; pixels at bfOffBits unless that points before the table's end; and every pixel
// byte present.
std::optional<MapLayout> UsableMapLayout(const std::string& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    size_t infoBytes = 0;
    if (bytes.size() > FileHeaderBytes && bytes[FileHeaderBytes] == 40) {
        infoBytes = 40;
    } else if (bytes.size() >= FileHeaderBytes + 4 && (ReadLe(bytes, FileHeaderBytes, 4) == 108 ||
                                                       ReadLe(bytes, FileHeaderBytes, 4) == 124)) {
        infoBytes = ReadLe(bytes, FileHeaderBytes, 4);
    } else {
        return std::nullopt;
    }
    const std::string head = bytes.substr(0, HeaderBytesRead);
    if (ReadLe(head, 18, 4) != CanvasWidth || ReadLe(head, 22, 4) != CanvasHeight ||
        ReadLe(head, 28, 2) != 4 || ReadLe(head, 30, 4) != 0) {
        return std::nullopt;
    }
    MapLayout layout;
    layout.tableOffset = FileHeaderBytes + infoBytes;
    const uint32_t coloursUsed = ReadLe(head, 46, 4);
    layout.tableEntries = coloursUsed >= 1 && coloursUsed < FullTable ? coloursUsed : FullTable;
    const uint64_t tableEnd = layout.tableOffset + 4 * layout.tableEntries;
    layout.pixelOffset = std::max<uint64_t>(ReadLe(head, 10, 4), tableEnd);
    if (bytes.size() < layout.pixelOffset + PixelBytes) {
        return std::nullopt;
    }
    return layout;
}

GLINT_FUZZ_CHECK void RequireMapPixels(const FrameCanvas& canvas, const std::string& bytes,
                                       const MapLayout& layout) {
    for (int y = 0; y < CanvasHeight; ++y) {
        const size_t row = static_cast<size_t>(layout.pixelOffset) +
                           RowBytes * static_cast<size_t>(CanvasHeight - 1 - y);
        for (int x = 0; x < CanvasWidth; ++x) {
            const auto byte = static_cast<uint8_t>(bytes[row + static_cast<size_t>(x / 2)]);
            const int expected = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            Require(canvas.At(x, y) == expected, "a map pixel differs from the file");
        }
    }
}

GLINT_FUZZ_CHECK bool IsUntouched(const FrameCanvas& canvas) {
    return std::all_of(canvas.Data(), canvas.Data() + CanvasPixels,
                       [](uint8_t value) { return value == Untouched; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int zoom = input.TakeByte() % ZoomChoices - 1;
    const std::string bytes = input.TakeRest();
    const std::string path = glint::fuzz::ProcessFolder() + "/map.bmp";
    glint::fuzz::WriteWholeFile(path, bytes);

    ExportSettings settings;
    settings.zoom = zoom;
    settings.mapFile = {path, path, path};
    static FrameCanvas canvas;
    std::fill(canvas.Data(), canvas.Data() + CanvasPixels, Untouched);
    SilentProgress progress;
    const Expected<std::optional<Palette>> map = LoadBackgroundMap(settings, canvas, progress);
    const std::optional<Palette> palette = map.Ok() ? *map : std::nullopt;

    const bool hasRange = zoom >= 0 && zoom < RangeCount;
    const std::optional<MapLayout> layout =
        hasRange ? UsableMapLayout(bytes) : std::optional<MapLayout>{};
    Require(palette.has_value() == layout.has_value(),
            "a map taken or refused against its headers");
    if (!layout) {
        Require(map.Ok() != hasRange, "a map with a range neither taken nor refused");
        Require(map.Ok() || !map.Message().empty(), "a refusal without a message");
        Require(IsUntouched(canvas), "a refused map changed the canvas");
        return 0;
    }
    Require(map.Ok() && palette.has_value(), "a usable map refused");
    // Entries past a short table are black.
    for (size_t i = 0; i < 13; ++i) {
        const size_t entry = layout->tableOffset + 4 * i;
        const bool inTable = i < layout->tableEntries;
        const auto colour = [&](size_t offset) {
            return inTable ? static_cast<uint8_t>(bytes[entry + offset]) : uint8_t{0};
        };
        Require((*palette)[3 * i] == colour(2) && (*palette)[3 * i + 1] == colour(1) &&
                    (*palette)[3 * i + 2] == colour(0),
                "a colour of the map's table is not in GIF order");
    }
    Require(std::equal(palette->begin() + 39, palette->end(), DefaultPalette.begin() + 39),
            "the fixed overlay, strike or clock colour changed");
    RequireMapPixels(canvas, bytes, *layout);
    return 0;
}
