// SPDX-License-Identifier: GPL-3.0-or-later
// Background bitmaps of any content: the import either takes a complete 640 x 480 4-bit map,
// pixel for pixel, or reports one failure and leaves the canvas as it was.
#include <algorithm>
#include <cstdint>
#include <string>

#include "drawing/MapImport.h"
#include "engine/ExportProgress.h"
#include "engine/ExportSettings.h"
#include "engine/FrameCanvas.h"
#include "engine/MessageSink.h"
#include "engine/Palette.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace glint;
using glint::fuzz::FuzzInput;
using glint::fuzz::Require;

constexpr int ZoomChoices = 5;  // -1 to 3
constexpr uint8_t Untouched = 7;
constexpr size_t ColourTableOffset = 54;
constexpr size_t PixelOffset = 118;
constexpr size_t RowBytes = CanvasWidth / 2;
constexpr size_t WholeFileBytes = PixelOffset + RowBytes * CanvasHeight;

class CountingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind kind) override {
        Require(!text.empty() && kind == MessageKind::Error, "a map message without text or error");
        ++count;
    }
    int count = 0;
};

uint32_t ReadLe(const std::string& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

bool IsUsableMap(const std::string& bytes) {
    return bytes.size() >= WholeFileBytes && bytes[0] == 'B' && bytes[1] == 'M' &&
           bytes[14] == 40 && ReadLe(bytes, 18, 4) == CanvasWidth &&
           ReadLe(bytes, 22, 4) == CanvasHeight && ReadLe(bytes, 28, 2) == 4 &&
           ReadLe(bytes, 30, 4) == 0;
}

GLINT_FUZZ_CHECK void RequireMapPixels(const FrameCanvas& canvas, const std::string& bytes) {
    for (int y = 0; y < CanvasHeight; ++y) {
        const size_t row = PixelOffset + RowBytes * static_cast<size_t>(CanvasHeight - 1 - y);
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
    CountingMessages messages;
    const std::optional<Palette> palette = LoadBackgroundMap(settings, canvas, progress, messages);

    const bool hasRange = zoom >= 0 && zoom < RangeCount;
    const bool usable = hasRange && IsUsableMap(bytes);
    Require(palette.has_value() == usable, "a map taken or refused against its headers");
    if (!usable) {
        Require(messages.count == (hasRange ? 1 : 0), "not exactly one message for a refused map");
        Require(IsUntouched(canvas), "a refused map changed the canvas");
        return 0;
    }
    Require(messages.count == 0, "a message for a usable map");
    for (size_t i = 0; i < 13; ++i) {
        const size_t entry = ColourTableOffset + 4 * i;
        Require((*palette)[3 * i] == static_cast<uint8_t>(bytes[entry + 2]) &&
                    (*palette)[3 * i + 1] == static_cast<uint8_t>(bytes[entry + 1]) &&
                    (*palette)[3 * i + 2] == static_cast<uint8_t>(bytes[entry]),
                "a colour of the map's table is not in GIF order");
    }
    Require(std::equal(palette->begin() + 39, palette->end(), DefaultPalette.begin() + 39),
            "the fixed overlay, strike or clock colour changed");
    RequireMapPixels(canvas, bytes);
    return 0;
}
