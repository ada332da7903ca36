// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MemoryExport.h"
#include "tests/support/PlainGifDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "archive/DailyFilePath.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// The Windows build checks its outputs with the plain decoder; here giflib checks that one.
std::vector<uint8_t> ExportWithStrikes(const test::TempDir& dir, int compact = 0) {
    // The fixed seed makes the calls with compact 0 and 1 export the same strikes.
    std::mt19937 random(5);
    test::WriteFileBytes(dir.File("030701.dat"),
                         test::DailyFileBytes(test::RandomStrikes(random, 4000)));
    ExportSettings settings;
    settings.dataDirectory = dir.Path();
    settings.startTime = COleDateTime(2001, 3, 7, 10, 0, 0);
    settings.endTime = COleDateTime(2001, 3, 7, 11, 0, 0);
    settings.rateMinutesPerSecond = 15;
    // Four hours of persistence let the first frame, at 10:00, reach back to 06:00, so strikes of
    // the early morning are in the picture from the start.
    settings.persistenceMinutes = 240;
    settings.ringCount = {4, 2, 3};
    settings.labelRings = 1;
    settings.crosshairs = 1;
    settings.iterations = 2;
    // A GIF sub-block holds at most 255 bytes, so this comment is split into 255 and 45, and a
    // decoder has to join the parts.
    settings.commentText = std::string(300, 'c');  // more than one sub-block
    settings.compact = compact;                    // 1: changed rectangles with a transparent index
    test::MemoryExport exported = test::ExportToMemory(settings);
    EXPECT_TRUE(exported.written);
    return std::move(exported.bytes);
}

// Both decoders get the same bytes and must agree on each field compared, once for full frames and
// once for compact ones.
TEST(PlainGifDecoder, ReadsWhatGiflibReads) {
    for (const int compact : {0, 1}) {
        SCOPED_TRACE(compact == 1 ? "compact" : "full");
        test::TempDir dir;
        const std::vector<uint8_t> bytes = ExportWithStrikes(dir, compact);
        const test::DecodedGif expected = test::DecodeGif(bytes);
        const test::DecodedGif plain = test::DecodeGifPlainly(bytes);
        ASSERT_TRUE(expected.ok) << expected.error;
        ASSERT_TRUE(plain.ok) << plain.error;
        EXPECT_EQ(plain.width, expected.width);
        EXPECT_EQ(plain.height, expected.height);
        EXPECT_EQ(plain.palette, expected.palette);
        EXPECT_EQ(plain.comments, expected.comments);
        EXPECT_EQ(plain.loopCount, expected.loopCount);
        ASSERT_EQ(plain.frames.size(), expected.frames.size());
        // Guards against an export with hardly any frames, for which the loop below would prove
        // little.
        ASSERT_GT(plain.frames.size(), 2u);
        for (size_t i = 0; i < plain.frames.size(); ++i) {
            EXPECT_EQ(plain.frames[i].delay, expected.frames[i].delay) << "frame " << i;
            // Compared inside EXPECT_TRUE so that a mismatch does not print two whole frames of
            // pixels.
            EXPECT_TRUE(plain.frames[i].indices == expected.frames[i].indices) << "frame " << i;
            // Gathers the frame's place, disposal and transparent index in one list, so a single
            // failure shows all six values side by side.
            const auto place = [](const test::DecodedFrame& f) {
                return std::vector<int>{f.left,   f.top,      f.width,
                                        f.height, f.disposal, f.transparentIndex};
            };
            EXPECT_EQ(place(plain.frames[i]), place(expected.frames[i])) << "frame " << i;
        }
    }
}

TEST(PlainGifDecoder, RefusesCutAndForeignData) {
    test::TempDir dir;
    std::vector<uint8_t> bytes = ExportWithStrikes(dir);
    // The first half keeps its valid GIF signature, so the refusal has to come from the data
    // ending too soon.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(test::DecodeGifPlainly(bytes).ok);
    // Here the signature itself is wrong: the data begins with BM instead of GIF.
    EXPECT_FALSE(test::DecodeGifPlainly({'B', 'M', 0, 0, 0, 0, 0, 0}).ok);
}

}  // namespace
}  // namespace glint
