// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


#include "export/CreateAnimation.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/Recorders.h"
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
    return std::filesystem::path(GLINT_GOLDEN_DIR) / "first-frame.pgm";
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

void PutLe16(std::string& bytes, int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

// A daily strike file: a 1024-byte header, then one block of 170 six-byte records
// (time of day in 2-second units, offset x, offset y) and its 4-byte trailer.
std::string DailyStrikeFile() {
    struct Record {
        int timeOfDay, offsetX, offsetY;
    };
    const Record strikes[] = {
        {21000, 100, -100},   // 11:40:00 at zoom 0: pixel (255, 231)
        {20000, 0, 500},      // 11:06:40: (246, 286)
        {21600, 1000, 1000},  // 12:00:00, the frame's own time: (342, 333)
        {19800, -2570, 0},    // 11:00:00, the window's first unit: (0, 240)
        {21599, 1230, 0},     // on the second ring, radius 118: (364, 240)
        {22000, 50, 50},      // 12:13:20: after the first frame's window
        {19799, -50, 50},     // 10:59:58: before it
        {21000, 2571, 0},     // right of the map area
    };
    std::string bytes(1024, '\0');  // File Header
    for (const Record& strike : strikes) {
        PutLe16(bytes, strike.timeOfDay);
        PutLe16(bytes, strike.offsetX);
        PutLe16(bytes, strike.offsetY);
    }
    bytes.append(6 * (170 - std::size(strikes)), '\0');  // empty slots
    bytes.append(4, '\0');                               // block trailer
    return bytes;
}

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

TEST(GoldenFrame, FirstFrameOfAFixedExportMatchesTheReferenceImage) {
    LowerCaseFolder data;
    test::WriteFileBytes(data.path + "/030701.dat", DailyStrikeFile());

    FrameCanvas canvas;
    MemorySink sink;
    SilentProgress progress;
    test::RecordingMessages messages;
    ASSERT_TRUE(CreateAnimation(GoldenSettings(data.path), canvas, sink, progress, messages));
    EXPECT_TRUE(messages.texts.empty());
    const test::DecodedGif gif = test::DecodeGif(sink.bytes);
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

}  // namespace
}  // namespace glint
