// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <random>

#include "tests/support/FailureText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"
#include "tools/mapgen/MapGenerator.h"

namespace glint {
namespace {

// Exports the same settings once in full and once in compact form, decodes both files and checks
// that they show the same pictures for the same time. The fixture writes one strike archive and
// the sample maps once for the suite, and the tests read them from the shared directory. A case
// changes a fresh copy of the base settings, both exports run from that copy, and the comparison
// walks through the two decoded frame lists side by side. Further tests cover a period without
// frames and the independence of the bytes from the number of workers.
constexpr uint8_t ControlExtension[] = {0x21, 0xF9, 0x04};
// The global colour table: 16 entries after the 13 bytes of header and screen descriptor.
constexpr ptrdiff_t ColourTableStart = 13;
constexpr ptrdiff_t ColourTableBytes = 16 * 3;

// Strikes from 12:00 to 12:40 of 7 March 2001, none after; the sample maps beside them.
class CompactExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        std::mt19937 random(15);
        std::vector<test::StrikeRecord> records;
        for (int i = 0; i < 1500; ++i) {
            // Times count in units of two seconds, 1800 to the hour: 12 * 1800 = 21600 is
            // 12:00:00, and the largest value, 22799, is 12:39:58. Both fit in 16 bits.
            const auto twoSeconds = static_cast<uint16_t>(12 * 1800 + random() % 1200);
            // The remainder is unsigned, so it is cast to int before 1500 is taken off; the
            // coordinates then run from -1500 to 1499. The braces evaluate from left to right,
            // which keeps the sequence of random draws fixed.
            records.push_back({twoSeconds,
                               static_cast<int16_t>(static_cast<int>(random() % 3000) - 1500),
                               static_cast<int16_t>(static_cast<int>(random() % 3000) - 1500)});
        }
        // The times are drawn in random order, so the records are put in time order before they
        // are written. Records of equal time may land in any order, but the file is written once
        // and both exports read the same one.
        std::sort(records.begin(), records.end(),
                  [](const auto& a, const auto& b) { return a.timeOfDay < b.timeOfDay; });
        test::WriteFileBytes(dir->File("030701.dat"), test::DailyFileBytes(records));
        ASSERT_EQ(test::FailureText(WriteSampleMaps(dir->Path())), "");
    }
    // The pointer goes back to null so that it does not dangle once the suite is over.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // The period starts 10 minutes before the earliest possible strike and ends 20 minutes after
    // the last, so the cases see frames before, during and after the strikes.
    static ExportSettings BaseSettings() {
        ExportSettings settings;
        settings.dataDirectory = dir->Path();
        settings.startTime = COleDateTime(2001, 3, 7, 11, 50, 0);
        settings.endTime = COleDateTime(2001, 3, 7, 13, 0, 0);
        settings.rateMinutesPerSecond = 10;
        settings.persistenceMinutes = 30;
        settings.commentText = "compact test";
        settings.iterations = 2;
        return settings;
    }

    // The settings are taken by value, so setting `compact` here leaves the caller's copy fit for
    // the other export. The checks are EXPECT and not ASSERT because a fatal assertion cannot
    // return from a function with a result.
    static std::vector<uint8_t> Export(ExportSettings settings, int compact, int workers) {
        settings.compact = compact;
        test::MemoryExport exported = test::ExportToMemory(settings, workers);
        EXPECT_TRUE(exported.written);
        EXPECT_TRUE(exported.messages.empty());
        // A member of a local object is not moved implicitly on return; without std::move the
        // whole file would be copied.
        return std::move(exported.bytes);
    }

    // Shared by the tests of the suite; valid only between SetUpTestSuite and TearDownTestSuite.
    static test::TempDir* dir;
};

test::TempDir* CompactExport::dir = nullptr;

struct CompactCase {
    const char* name;
    // The directory comes as an argument because the fixture's `dir` is protected and out of reach
    // of the free functions that build the cases.
    std::function<void(ExportSettings&, const std::string& dir)> change;
    int expectedFrames;  // of the compact file; 0 = not checked
};

// One archive minute at 1 minute per second and 1/100 s per frame: 101 frames 0.6 s apart, so
// that two in a row may show the same second; 100 last 1/100 s and the last `lastFrameDelay`.
void SameTimeFrames(ExportSettings& settings, int lastFrameDelay) {
    settings.startTime = COleDateTime(2001, 3, 7, 12, 10, 0);
    settings.endTime = COleDateTime(2001, 3, 7, 12, 11, 0);
    settings.rateMinutesPerSecond = 1;
    settings.frameDelay = 1;
    settings.lastFrameDelay = lastFrameDelay;
}

// The compact file orders its colour table its own way: the bytes before the first frame
// without the table, and the table's colours in any order.
std::vector<uint8_t> BytesBeforeFirstFrame(const std::vector<uint8_t>& file) {
    // In a file without frames the search gives the end, so the head is then the whole file,
    // trailer included.
    const auto first = std::search(file.begin(), file.end(), std::begin(ControlExtension),
                                   std::end(ControlExtension));
    std::vector<uint8_t> head(file.begin(), first);
    // Bytes 13 to 60 go. The file must hold the full table, or the erased range would run past the
    // end.
    head.erase(head.begin() + ColourTableStart, head.begin() + ColourTableStart + ColourTableBytes);
    return head;
}

std::vector<std::array<uint8_t, 3>> SortedColourTable(const std::vector<uint8_t>& file) {
    std::vector<std::array<uint8_t, 3>> colours;
    for (ptrdiff_t i = ColourTableStart; i < ColourTableStart + ColourTableBytes; i += 3) {
        // The three bytes stay together as one colour while sorting, so a changed colour is still
        // noticed where a changed order is not.
        colours.push_back({file[i], file[i + 1], file[i + 2]});
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

// Red, green and blue of each pixel, as 0xRRGGBB.
std::vector<uint32_t> ColoursOf(const std::vector<uint8_t>& indices,
                                const std::vector<uint8_t>& palette) {
    // Indices beyond the palette read as black instead of running out of the array.
    uint32_t colourOf[256] = {};
    for (size_t i = 0; i * 3 + 2 < palette.size(); ++i) {
        colourOf[i] = static_cast<uint32_t>(palette[i * 3] << 16 | palette[i * 3 + 1] << 8 |
                                            palette[i * 3 + 2]);
    }
    std::vector<uint32_t> colours(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        colours[i] = colourOf[indices[i]];
    }
    return colours;
}

// The 100 mi sample map under labelled rings and crosshairs.
void WithMap(ExportSettings& s, const std::string& d) {
    s.mapFile[0] = d + "/map-100mi.bmp";
    s.ringCount[0] = 4;
    s.labelRings = 1;
    s.crosshairs = 1;
}

// The periods and layers that the compact export must show exactly as the full one does.
std::vector<CompactCase> CompactCases() {
    return {
        {"no map, rings or crosshairs", [](ExportSettings&, const std::string&) {}, 0},
        {"map, labelled rings and crosshairs", WithMap, 0},
        {"persistence 0",
         [](ExportSettings& s, const std::string& d) {
             WithMap(s, d);
             s.persistenceMinutes = 0;
         },
         0},
        {"long persistence",
         [](ExportSettings& s, const std::string& d) {
             WithMap(s, d);
             s.persistenceMinutes = 65535;
         },
         0},
        {"frames without strikes",
         [](ExportSettings& s, const std::string& d) {
             WithMap(s, d);
             s.persistenceMinutes = 5;
             // The last strike falls before 12:40, so the final 110 minutes of this period add
             // none.
             s.startTime = COleDateTime(2001, 3, 7, 12, 30, 0);
             s.endTime = COleDateTime(2001, 3, 7, 14, 30, 0);
         },
         0},
        {"a single frame",
         [](ExportSettings& s, const std::string& d) {
             WithMap(s, d);
             s.endTime = s.startTime;
         },
         1},
        // 101 frames 0.6 s apart: every 5 frames show 3 times (0, 0, 1, 1, 2 s), so 61 differ.
        {"frames of the same second merged",
         [](ExportSettings& s, const std::string& d) {
             WithMap(s, d);
             SameTimeFrames(s, 150);
         },
         61},
        {"the longest last pause",
         [](ExportSettings& s, const std::string&) { SameTimeFrames(s, 65535); }, 61},
    };
}

// Each compact frame lasts as long as the full frames it stands for, and shows each.
void ExpectCompactShowsFull(const std::vector<uint8_t>& fullFile,
                            const std::vector<uint8_t>& compactFile, int expectedFrames) {
    EXPECT_EQ(BytesBeforeFirstFrame(compactFile), BytesBeforeFirstFrame(fullFile));
    EXPECT_EQ(SortedColourTable(compactFile), SortedColourTable(fullFile));
    const test::DecodedGif full = test::DecodeGif(fullFile);
    const test::DecodedGif compact = test::DecodeGif(compactFile);
    ASSERT_TRUE(full.ok) << full.error;
    ASSERT_TRUE(compact.ok) << compact.error;
    EXPECT_EQ(compact.comments, full.comments);
    EXPECT_EQ(compact.loopCount, full.loopCount);
    if (expectedFrames > 0) {
        EXPECT_EQ(static_cast<int>(compact.frames.size()), expectedFrames);
    }
    // A compact frame may hold only part of the picture, so its frames are laid over each other
    // first; the full export's frames are compared as decoded.
    const std::vector<test::DecodedFrame> shown = test::CompositeFrames(compact);
    // The first full frame not yet accounted for. With delays of 1, a compact frame of delay 2
    // takes two full frames, and the next compact frame goes on from the third.
    size_t next = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_LE(shown[i].delay, 65535);
        int covered = 0;
        while (covered < shown[i].delay && next < full.frames.size()) {
            EXPECT_EQ(ColoursOf(shown[i].indices, compact.palette),
                      ColoursOf(full.frames[next].indices, full.palette))
                << "compact frame " << i << ", full frame " << next;
            covered += full.frames[next].delay;
            ++next;
        }
        // Fails too when a compact frame ends in the middle of a full one, as `covered` then
        // overshoots the delay.
        EXPECT_EQ(covered, shown[i].delay) << "compact frame " << i;
    }
    // Full frames left over would mean that the compact file ends too early.
    EXPECT_EQ(next, full.frames.size());
    EXPECT_LE(compactFile.size(), fullFile.size());
}

TEST_F(CompactExport, ShowsEveryFrameOfTheFullExportForTheSameTime) {
    for (const CompactCase& c : CompactCases()) {
        SCOPED_TRACE(c.name);
        ExportSettings settings = BaseSettings();
        c.change(settings, dir->Path());
        const std::vector<uint8_t> fullFile = Export(settings, 0, 2);
        const std::vector<uint8_t> compactFile = Export(settings, 1, 2);
        // A failed ASSERT in the helper returns only from the helper; this wrapper ends the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(ExpectCompactShowsFull(fullFile, compactFile, c.expectedFrames));
    }
}

TEST_F(CompactExport, WithoutAnyFrameWritesWhatTheFullExportWrites) {
    ExportSettings settings = BaseSettings();
    settings.endTime = settings.startTime - COleDateTimeSpan(2, 0, 0, 0);
    const std::vector<uint8_t> compact = Export(settings, 1, 2);
    const std::vector<uint8_t> full = Export(settings, 0, 2);
    EXPECT_EQ(BytesBeforeFirstFrame(compact), BytesBeforeFirstFrame(full));
    EXPECT_EQ(SortedColourTable(compact), SortedColourTable(full));
    // Only the sizes can be compared here, as the order of the colour table may differ.
    EXPECT_EQ(compact.size(), full.size());
}

TEST_F(CompactExport, WritesTheSameBytesForAnyNumberOfWorkers) {
    ExportSettings settings = BaseSettings();
    settings.mapFile[0] = dir->Path() + "/map-100mi.bmp";
    settings.ringCount[0] = 3;
    // One worker gives the reference bytes; more workers must not change the order or the content
    // of the frames.
    const std::vector<uint8_t> sequential = Export(settings, 1, 1);
    for (const int workers : {2, 3, 8}) {
        EXPECT_EQ(Export(settings, 1, workers), sequential) << workers << " workers";
    }
}

}  // namespace
}  // namespace glint
