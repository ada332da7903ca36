// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/MapImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FailureText.h"
#include "tests/support/Recorders.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

constexpr size_t PixelOffset = 118;
constexpr size_t PixelBytes = 320 * 480;

void PutLe(std::string& bytes, size_t offset, int64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The stored byte k of stored row r: distinct nibbles, so that a flipped row, a swapped nibble
// or a shifted byte shows.
uint8_t StoredByte(int r, int k) {
    return static_cast<uint8_t>((r * 7 + k * 3) & 0xFF);
}

// How a test bitmap lays out its headers, colour table and pixels.
struct BitmapLayout {
    int infoSize = 40;
    int tableEntries = 16;
    int coloursUsed = 16;           // biClrUsed as written
    int64_t pixelOffsetField = -1;  // bfOffBits as written; -1: where the pixels really are
    size_t gap = 0;                 // bytes between the table and the pixels
};

// A complete 640 x 480, 4-bit, uncompressed bitmap. Colour entry i is stored as blue 10i+1,
// green 10i+2, red 10i+3, reserved 0xEE.
std::string BitmapWith(const BitmapLayout& layout) {
    const size_t tableOffset = 14 + static_cast<size_t>(layout.infoSize);
    const size_t pixelOffset =
        tableOffset + 4 * static_cast<size_t>(layout.tableEntries) + layout.gap;
    std::string bytes(pixelOffset + PixelBytes, '\x55');
    std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(tableOffset), '\0');
    bytes[0] = 'B';  // File Header: signature
    bytes[1] = 'M';
    PutLe(bytes, 2, static_cast<int64_t>(bytes.size()), 4);  // file size
    PutLe(bytes, 10,
          layout.pixelOffsetField < 0 ? static_cast<int64_t>(pixelOffset) : layout.pixelOffsetField,
          4);                                        // pixel data offset
    PutLe(bytes, 14, layout.infoSize, 4);            // Info Header: size
    PutLe(bytes, 18, 640, 4);                        // width
    PutLe(bytes, 22, 480, 4);                        // height (bottom-up)
    PutLe(bytes, 26, 1, 2);                          // planes
    PutLe(bytes, 28, 4, 2);                          // bits per pixel
    PutLe(bytes, 30, 0, 4);                          // compression: none
    PutLe(bytes, 46, layout.coloursUsed, 4);         // colours used
    for (int i = 0; i < layout.tableEntries; ++i) {  // Colour Table
        const size_t entry = tableOffset + 4 * static_cast<size_t>(i);
        bytes[entry] = static_cast<char>(10 * i + 1);
        bytes[entry + 1] = static_cast<char>(10 * i + 2);
        bytes[entry + 2] = static_cast<char>(10 * i + 3);
        bytes[entry + 3] = static_cast<char>(0xEE);
    }
    for (int r = 0; r < 480; ++r) {
        for (int k = 0; k < 320; ++k) {
            bytes[pixelOffset + static_cast<size_t>(r * 320 + k)] =
                static_cast<char>(StoredByte(r, k));
        }
    }
    return bytes;
}

std::string ValidBitmap() {
    return BitmapWith({});
}

struct Import {
    std::optional<Palette> palette;
    FrameCanvas canvas;
    std::string failure;  // the import's refusal, empty when it took the map or found none
    test::RecordingProgress progress;
};

constexpr uint8_t Untouched = 9;

void RunImport(const ExportSettings& settings, Import& import) {
    std::fill(import.canvas.Data(), import.canvas.Data() + CanvasPixels, Untouched);
    const Expected<std::optional<Palette>> map =
        LoadBackgroundMap(settings, import.canvas, import.progress);
    import.palette = map.Ok() ? *map : std::nullopt;
    import.failure = test::FailureText(map);
}

bool CanvasUntouched(const FrameCanvas& canvas) {
    return std::all_of(canvas.Data(), canvas.Data() + CanvasPixels,
                       [](uint8_t value) { return value == Untouched; });
}

// The process's open descriptors. Under Wine /proc lists the emulator's own, which come and go;
// there a file left open shows instead when the next case cannot remove it.
std::optional<int> OpenDescriptors() {
#ifdef _WIN32
    return std::nullopt;
#else
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
#endif
}

int WrongPixels(const FrameCanvas& canvas) {
    int wrong = 0;
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = 0; x < CanvasWidth; ++x) {
            const uint8_t stored = StoredByte(479 - y, x / 2);
            const int expected = x % 2 == 0 ? stored >> 4 : stored & 0x0F;
            wrong += canvas.At(x, y) != expected;
        }
    }
    return wrong;
}

TEST(LoadBackgroundMap, ImportsAValidMapUprightWithItsColoursInGifOrder) {
    test::TempDir dir;
    ExportSettings settings;
    settings.zoom = 1;
    settings.mapFile[1] = dir.File("map.bmp");
    test::WriteFileBytes(settings.mapFile[1], ValidBitmap());
    std::filesystem::permissions(settings.mapFile[1], std::filesystem::perms::owner_read);

    Import import;
    RunImport(settings, import);
    ASSERT_TRUE(import.palette.has_value());
    EXPECT_EQ(import.failure, "");
    EXPECT_EQ(import.progress.calls, std::vector<std::string>{"phase map"});

    const Palette& palette = *import.palette;
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(palette[3 * i], 10 * i + 3) << "red of " << i;
        EXPECT_EQ(palette[3 * i + 1], 10 * i + 2) << "green of " << i;
        EXPECT_EQ(palette[3 * i + 2], 10 * i + 1) << "blue of " << i;
    }
    const std::vector<uint8_t> fixed(palette.begin() + 39, palette.end());
    EXPECT_EQ(fixed, (std::vector<uint8_t>{0, 125, 109, 255, 255, 0, 255, 255, 255}));

    // Pixel (0, 0) is the high nibble of the first byte of the last stored row.
    EXPECT_EQ(import.canvas.At(0, 0), StoredByte(479, 0) >> 4);
    EXPECT_EQ(import.canvas.At(1, 0), StoredByte(479, 0) & 0x0F);
    EXPECT_EQ(import.canvas.At(0, 479), StoredByte(0, 0) >> 4);
    EXPECT_EQ(WrongPixels(import.canvas), 0);
}

// Header forms that common tools write: V4 and V5 information headers, tables of fewer than 16
// entries (missing entries are black), and pixels where bfOffBits says, or after the table when
// it points into the headers.
TEST(LoadBackgroundMap, ReadsTheTableAndPixelsWhereTheHeadersPutThem) {
    const struct {
        const char* name;
        BitmapLayout layout;
        int coloursRead;
    } cases[] = {
        {"V5 information header", {124, 16, 0, -1, 0}, 13},
        {"V4 information header", {108, 16, 16, -1, 0}, 13},
        {"13-entry table", {40, 13, 13, -1, 0}, 13},
        {"2-entry table, bytes before the pixels", {40, 2, 2, -1, 10}, 2},
        {"bfOffBits into the headers", {40, 13, 13, 0, 0}, 13},
        {"V5 with 13 entries", {124, 13, 13, -1, 0}, 13},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        ExportSettings settings;
        settings.mapFile[0] = dir.File("map.bmp");
        test::WriteFileBytes(settings.mapFile[0], BitmapWith(c.layout));
        Import import;
        RunImport(settings, import);
        ASSERT_TRUE(import.palette.has_value()) << c.name;
        EXPECT_EQ(import.failure, "") << c.name;
        const Palette& palette = *import.palette;
        for (int i = 0; i < 13; ++i) {
            const bool read = i < c.coloursRead;
            EXPECT_EQ(palette[3 * i], read ? 10 * i + 3 : 0) << c.name << ": red of " << i;
            EXPECT_EQ(palette[3 * i + 1], read ? 10 * i + 2 : 0) << c.name << ": green of " << i;
            EXPECT_EQ(palette[3 * i + 2], read ? 10 * i + 1 : 0) << c.name << ": blue of " << i;
        }
        EXPECT_EQ(WrongPixels(import.canvas), 0) << c.name;
    }
}

// The messages of a refused map, typed from the product's table: one row per failed test, one
// column per range. The last row is our own, for a file that ends too early.
enum MapFault { CannotOpen, NotABitmap, NotWin31, NotSize, NotFourBit, Compressed, Incomplete };
const char* const MapMessages[][3] = {
    {"Bitmap for 100 mi/160 km could not be opened.",
     "Bitmap for 200 mi/320 km could not be opened.",
     "Bitmap for 300 mi/480 km could not be opened."},
    {"The file specified for 100 mi/160 km is not a bitmap file.",
     "The file specified for 200 mi/320 km is not a bitmap file.",
     "The file specified for 300 mi/480 km is not a bitmap file."},
    {"The file specified for 100 mi/160 km is not a WIN3.1 bitmap.\nMaybe you saved it as an "
     "OS/2 bitmap?",
     "The file specified for 200 mi/320 km is not a WIN3.1 bitmap.\nMaybe you saved it as an "
     "OS/2 bitmap?",
     "The file specified for 300 mi/480 km is not a WIN3.1 bitmap.\nMaybe you saved it as an "
     "OS/2 bitmap?"},
    {"The bitmap specified for 100 mi/160 km is not 640 x 480 pixels.",
     "The bitmap specified for 200 mi/320 km is not 640 x 480 pixels.",
     "The bitmap specified for 300 mi/480 km is not 640 x 480 pixels."},
    {"The bitmap specified for 100 mi/160 km is not a 4-bit (16 colours) bitmap.",
     "The bitmap specified for 200 mi/320 km is not a 4-bit (16 colours) bitmap.",
     "The bitmap specified for 300 mi/480 km is not a 4-bit (16 colours) bitmap."},
    {"The bitmap specified for 100 mi/160 km is RLE compressed.\nCompressed bitmaps are not "
     "supported by this program.",
     "The bitmap specified for 200 mi/320 km is RLE compressed.\nCompressed bitmaps are not "
     "supported by this program.",
     "The bitmap specified for 300 mi/480 km is RLE compressed.\nCompressed bitmaps are not "
     "supported by this program."},
    {"The bitmap specified for 100 mi/160 km is incomplete.",
     "The bitmap specified for 200 mi/320 km is incomplete.",
     "The bitmap specified for 300 mi/480 km is incomplete."},
};

struct RefusedCase {
    const char* name;
    std::optional<std::string> bytes;  // none: no file at the path
    MapFault fault;
};

std::string WithField(size_t offset, int64_t value, int size) {
    std::string bytes = ValidBitmap();
    PutLe(bytes, offset, value, size);
    return bytes;
}

TEST(LoadBackgroundMap, RefusesFilesItCannotUseWithTheMessageOfTheFirstFailedTest) {
    const RefusedCase cases[] = {
        {"missing file", std::nullopt, CannotOpen},
        {"text file", "This is not a picture, only a text file.\n", NotABitmap},
        {"empty file", "", NotABitmap},
        {"OS/2 bitmap", WithField(14, 12, 4), NotWin31},
        {"unknown information header", WithField(14, 64, 4), NotWin31},
        {"only a signature", "BM", NotWin31},
        {"top-down bitmap", WithField(22, -480, 4), NotSize},
        {"narrower bitmap", WithField(18, 639, 4), NotSize},
        {"8-bit bitmap", WithField(28, 8, 2), NotFourBit},
        {"RLE4 bitmap", WithField(30, 2, 4), Compressed},
        {"pixel data cut short", ValidBitmap().substr(0, PixelOffset + PixelBytes - 1), Incomplete},
        {"colour table cut short", ValidBitmap().substr(0, 60), Incomplete},
        {"bfOffBits past the end", WithField(10, 2000, 4), Incomplete},
        {"headers only", ValidBitmap().substr(0, 54), Incomplete},
    };
    test::TempDir dir;
    const std::optional<int> descriptorsBefore = OpenDescriptors();
    for (const RefusedCase& c : cases) {
        std::error_code removeError;
        std::filesystem::remove(dir.File("map.bmp"), removeError);
        ASSERT_FALSE(removeError) << "a refused file was left open: " << removeError.message();
        if (c.bytes) {
            test::WriteFileBytes(dir.File("map.bmp"), *c.bytes);
        }
        for (int zoom = 0; zoom < 3; ++zoom) {
            ExportSettings settings;
            settings.zoom = zoom;
            settings.mapFile[static_cast<size_t>(zoom)] = dir.File("map.bmp");
            Import import;
            RunImport(settings, import);
            const std::string where = std::string(c.name) + ", range " + std::to_string(zoom);
            EXPECT_FALSE(import.palette.has_value()) << where;
            EXPECT_EQ(import.failure, MapMessages[c.fault][zoom]) << where;
            EXPECT_TRUE(import.progress.calls.empty()) << where;
            EXPECT_TRUE(CanvasUntouched(import.canvas)) << where;
        }
    }
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << "a refused file was left open";
}

TEST(LoadBackgroundMap, ImportsNothingSilentlyWithoutAMapForTheRange) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("map.bmp"), ValidBitmap());
    const struct {
        const char* name;
        int zoom;
        int pathIndex;  // which entry of mapFile holds the valid map
    } cases[] = {
        {"empty path of the chosen range", 0, 1},
        {"no range selected", -1, 0},
        {"zoom beyond the last range", 3, 2},
    };
    for (const auto& c : cases) {
        ExportSettings settings;
        settings.zoom = c.zoom;
        settings.mapFile[static_cast<size_t>(c.pathIndex)] = dir.File("map.bmp");
        Import import;
        RunImport(settings, import);
        EXPECT_FALSE(import.palette.has_value()) << c.name;
        EXPECT_EQ(import.failure, "") << c.name;
        EXPECT_TRUE(import.progress.calls.empty()) << c.name;
        EXPECT_TRUE(CanvasUntouched(import.canvas)) << c.name;
    }
}

}  // namespace
}  // namespace glint
