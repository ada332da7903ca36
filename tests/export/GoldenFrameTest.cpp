// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/ShippedValues.h"
#include "tests/support/SourceTree.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

// The whole first frame of a fixed export, compared with a committed reference image:
// tests/export/golden/first-frame.pgm, a binary PGM (P5) of 640 x 480 whose grey values are
// the palette indices 0-15 (maximum 15, so any image viewer shows it).
//
// After an intended change to the picture, regenerate the reference and look at it:
//   GLINT_REGENERATE_GOLDEN=1 build/default/tests/export/export_tests
//       --gtest_filter='GoldenFrame.*'

namespace glint {
namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int MaxGrey = 15;

std::filesystem::path ReferencePath() {
    return test::SourceFile("tests/export/golden/first-frame.pgm");
}

std::string PgmHeader() {
    return "P5\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n" +
           std::to_string(MaxGrey) + "\n";
}

void WritePgm(const std::filesystem::path& path, const std::vector<uint8_t>& indices) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << PgmHeader();
    out.write(reinterpret_cast<const char*>(indices.data()),
              static_cast<std::streamsize>(indices.size()));
}

// The pixels of a PGM written by WritePgm; empty when the file is missing or malformed.
std::vector<uint8_t> ReadPgm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    const std::string header = PgmHeader();
    if (bytes.size() != header.size() + Width * Height ||
        bytes.compare(0, header.size(), header) != 0) {
        return {};
    }
    return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(header.size()),
                                bytes.end());
}

// The first frame, 12:00:00 with 60 minutes of persistence, shows the strikes from 11:00:00
// on; the second, 13:00:00, those from 12:00:00.
const std::vector<test::StrikeRecord> Strikes = {
    {21000, 100, -100},   // 11:40:00 at zoom 0: pixel (255, 231)
    {20000, 0, 500},      // 11:06:40: (246, 286)
    {21600, 1000, 1000},  // 12:00:00, the frame's own time: (342, 333)
    {19800, -2570, 0},    // 11:00:00, the window's first unit: (0, 240)
    {21599, 1230, 0},     // on the second ring, radius 118: (364, 240)
    {22000, 50, 50},      // 12:13:20: after the first frame's window: (250, 244)
    {19799, -50, 50},     // 10:59:58: before it: (242, 244)
    {21000, 2571, 0},     // right of the map area: (493, 240)
};

// A data folder whose whole path is lower case, so that it is found whether or not the archive
// lower-cases the folder text.
class LowerCaseFolder {
public:
    LowerCaseFolder()
        : path((std::filesystem::temp_directory_path() /
                ("glintreel-golden-" + std::to_string(getpid())))
                   .string()) {
        std::filesystem::create_directories(path);
    }
    ~LowerCaseFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::string path;
};

ExportSettings GoldenSettings(const std::string& dataDirectory) {
    ExportSettings settings;
    settings.commentText = "golden frame";
    settings.dataDirectory = dataDirectory;
    settings.iterations = 0;
    settings.persistenceMinutes = 60;
    settings.rateMinutesPerSecond = 60;
    settings.zoom = 0;
    settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
    settings.endTime = COleDateTime(2001, 3, 7, 13, 0, 0);
    settings.frameDelay = 100;
    settings.lastFrameDelay = 150;
    settings.ringCount = {4, 2, 3};
    settings.crosshairs = 1;
    settings.labelRings = 1;
    settings.units = 0;
    return settings;
}

// The decoded animation of the fixed export, made once for all tests of this file.
const test::DecodedGif& GoldenExport() {
    static const test::DecodedGif gif = [] {
        LowerCaseFolder data;
        test::WriteFileBytes(data.path + "/030701.dat", test::DailyFileBytes(Strikes));
        const test::MemoryExport exported = test::ExportToMemory(GoldenSettings(data.path));
        test::DecodedGif decoded = test::DecodeGif(exported.bytes);
        if (!exported.written || !exported.messages.empty()) {
            decoded.ok = false;
            decoded.error = "the export failed or showed a message";
        }
        return decoded;
    }();
    return gif;
}

TEST(GoldenFrame, FirstFrameOfAFixedExportMatchesTheReferenceImage) {
    const test::DecodedGif& gif = GoldenExport();
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 2u);
    const std::vector<uint8_t>& frame = gif.frames[0].indices;
    ASSERT_EQ(frame.size(), static_cast<size_t>(Width * Height));

    const std::filesystem::path reference = ReferencePath();
    const char* regenerate = std::getenv("GLINT_REGENERATE_GOLDEN");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        WritePgm(reference, frame);
        GTEST_SKIP() << "rewrote " << reference;
    }
    const std::vector<uint8_t> expected = ReadPgm(reference);
    ASSERT_FALSE(expected.empty())
        << reference << " is missing or malformed; regenerate it with GLINT_REGENERATE_GOLDEN=1";
    int differences = 0;
    std::string firstDifferences;
    for (int i = 0; i < Width * Height; ++i) {
        if (frame[static_cast<size_t>(i)] != expected[static_cast<size_t>(i)]) {
            if (++differences <= 10) {
                firstDifferences +=
                    " (" + std::to_string(i % Width) + ", " + std::to_string(i / Width) +
                    "): " + std::to_string(frame[static_cast<size_t>(i)]) + " instead of " +
                    std::to_string(expected[static_cast<size_t>(i)]);
            }
        }
    }
    EXPECT_EQ(differences, 0) << "first differences:" << firstDifferences;
}

struct NamedPixel {
    int frame;  // 1 or 2
    const char* what;
    int x, y;
    int index;
};

// Pixels of the two golden frames, worked out by hand from the drawing rules.
// Four rings about (246, 240), radii 59, 118, 177 and 236, in colour 13.
// Labels "25", "50", "75", "100": 8 x 8 cells, set bits 13, clear bits 0; digit rows with
// bit 7 leftmost, so bit k of a row lands in column left + 8 j + 8 - k.
// Clock of the first frame in colour 15: "7-3-2001" at (500, 270), "12:00:00" at (500, 285).
const NamedPixel HandWorkedPixels[] = {
    {1, "first ring, right", 305, 240, 13},
    {1, "first ring, bottom", 246, 299, 13},
    {1, "first ring, left", 187, 240, 13},
    {1, "second ring, left", 128, 240, 13},
    {1, "second ring, bottom", 246, 358, 13},
    {1, "third ring, right", 423, 240, 13},
    {1, "third ring, left", 69, 240, 13},
    {1, "outer ring, right", 482, 240, 13},
    {1, "outer ring, bottom", 246, 476, 13},
    {1, "outer ring, left", 10, 240, 13},
    {1, "label 25: '2', row 1, bit 5", 241, 180, 13},
    {1, "label 25: '2', row 0 is blank", 241, 179, 0},
    {1, "label 25: '2', row 2, bit 1", 245, 181, 13},
    {1, "label 25: first ring's top pixel under a clear bit", 246, 181, 0},
    {1, "label 25: '5', row 2, bit 6", 248, 181, 13},
    {1, "label 100: '1', row 1, bit 1", 241, 2, 13},
    {1, "label 100: '1', row 0 is blank", 241, 1, 0},
    {1, "label 100: first '0', row 3, bit 6", 244, 4, 13},
    {1, "label 100: outer ring's top pixel under bit 4 of the first '0'", 246, 4, 0},
    {1, "label 100: first '0', row 3, bit 1", 249, 4, 13},
    {1, "crosshairs, top end", 246, 230, 13},
    {1, "crosshairs, bottom end", 246, 250, 13},
    {1, "crosshairs, left end", 236, 240, 13},
    {1, "crosshairs, right end", 256, 240, 13},
    {1, "crosshairs, centre", 246, 240, 13},
    {1, "above the crosshairs", 246, 229, 0},
    {1, "right of the crosshairs", 257, 240, 0},
    {1, "strike at 11:40:00", 255, 231, 14},
    {1, "strike at 11:06:40", 246, 286, 14},
    {1, "strike at the frame's own time", 342, 333, 14},
    {1, "strike at the window's first unit, left edge", 0, 240, 14},
    {1, "strike on the second ring", 364, 240, 14},
    {1, "strike after the window", 250, 244, 0},
    {1, "strike before the window", 242, 244, 0},
    {1, "strike right of the map area", 493, 240, 0},
    {1, "clock time '1', row 11 (ROM 7e)", 501, 296, 15},
    {1, "clock time '1', row 11, last pixel", 506, 296, 15},
    {1, "clock time '1', row 11, outside the bar", 507, 296, 0},
    {1, "clock time first '0', row 2 (1c)", 526, 287, 15},
    {1, "clock time first '0', row 2, left of the bar", 525, 287, 0},
    {1, "clock time first '0', row 6 (6b), column 0", 524, 291, 15},
    {1, "clock time first '0', row 6, column 2", 526, 291, 0},
    {1, "clock time first '0', row 6, column 3", 527, 291, 15},
    {1, "clock time first '0', row 6, column 6", 530, 291, 15},
    {1, "clock date first '0', row 6, column 0", 540, 276, 15},
    {1, "clock date first '0', row 6, column 2", 542, 276, 0},
    // The marks are taken off after a frame: the second shows its own window only.
    {2, "strike at 12:13:20", 250, 244, 14},
    {2, "strike at 12:00:00, in both windows", 342, 333, 14},
    {2, "strike at 11:40:00, gone", 255, 231, 0},
    {2, "second ring back under the strike at 11:59:58", 364, 240, 13},
};

// The reference image is made by the code itself; these pixels are worked out by hand from the
// drawing rules, so a regenerated reference cannot carry a fault unnoticed.
TEST(GoldenFrame, NamedPixelsAndTheColourTableAreAsWorkedOutByHand) {
    const test::DecodedGif& gif = GoldenExport();
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.palette, test::DefaultPaletteBytes());
    for (const NamedPixel& p : HandWorkedPixels) {
        const std::vector<uint8_t>& frame = gif.frames[static_cast<size_t>(p.frame - 1)].indices;
        EXPECT_EQ(frame[static_cast<size_t>(p.y * Width + p.x)], p.index)
            << "frame " << p.frame << ": " << p.what << " at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
}  // namespace glint
