// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePreview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <random>

#include "engine/FrameCanvas.h"
#include "export/ExportSizeCount.h"
#include "tests/support/FailureText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"
#include "tools/mapgen/MapGenerator.h"

namespace glint {
namespace {

// Random strikes over midnight, a map, rings, labels and crosshairs: every layer of a frame.
class FramePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(7);
        test::WriteRandomStrikesOverMidnight(dir.Path(), random, 2000);
        ASSERT_EQ(test::FailureText(WriteSampleMaps(dir.File("maps"))), "");
        settings = test::RingsAndCrosshairsOverMidnight(dir.Path());
        settings.mapFile[1] = dir.File("maps/map-200mi.bmp");
        settings.zoom = 1;
        settings.rateMinutesPerSecond = 15;
        settings.lastFrameDelay = 300;
        settings.persistenceMinutes = 20;
        settings.ringCount = {0, 3, 0};
        settings.commentText = "preview";
    }

    test::DecodedGif Exported() {
        exported = test::ExportToMemory(settings);
        EXPECT_TRUE(exported.written);
        return test::DecodeGif(exported.bytes);
    }

    test::TempDir dir;
    ExportSettings settings;
    test::MemoryExport exported;
};

// With every extra too: age colours, statistics and the activity graph's cursor.
TEST_F(FramePreviewTest, AnyFrameInAnyOrderHasThePixelsGiflibDecodesFromTheExport) {
    for (const bool extras : {false, true}) {
        SCOPED_TRACE(extras ? "every extra" : "no extras");
        settings.ageClasses = extras ? 4 : 0;
        settings.statistics = extras ? 1 : 0;
        settings.activityGraph = extras ? 1 : 0;
        const test::DecodedGif gif = Exported();
        ASSERT_TRUE(gif.ok) << gif.error;
        test::RecordingMessages messages;
        FramePreview preview(settings, messages);
        EXPECT_TRUE(messages.texts.empty());
        ASSERT_EQ(preview.Schedule().frameCount, static_cast<int32_t>(gif.frames.size()));
        EXPECT_EQ(std::vector<uint8_t>(preview.Colours().begin(), preview.Colours().end()),
                  gif.palette);

        FrameCanvas picture;
        const int32_t count = preview.Schedule().frameCount;
        for (const int32_t frame : {count, 1, count / 2, 2, count}) {
            preview.RenderFrame(frame, picture);
            ASSERT_EQ(std::vector<uint8_t>(picture.Data(), picture.Data() + CanvasPixels),
                      gif.frames[static_cast<size_t>(frame - 1)].indices)
                << "frame " << frame;
        }
    }
}

struct SizeCase {
    const char* name;
    int32_t compact;
    bool sameTimeFrames;  // frames 0.6 s apart, pairs showing one time merged by a compact export
    int lastFrameDelay;
    bool extras = false;
};

// The size a preview shows was once estimated from the frames shown so far: 18 times the real
// size of a small file after one frame. It is counted now, against the real export's bytes.
TEST_F(FramePreviewTest, TheCountedSizeIsTheSizeOfTheFileTheExportWrites) {
    const SizeCase cases[] = {
        {"full", 0, false, 300},
        {"compact", 1, false, 300},
        {"compact with frames of the same second merged", 1, true, 150},
        {"compact with the longest last pause", 1, true, 65535},
        {"compact with every extra", 1, false, 300, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.compact = c.compact;
        if (c.sameTimeFrames) {
            // One archive minute at 1 minute per second: frames 0.6 s apart.
            settings.startTime = COleDateTime(2001, 3, 7, 23, 10, 0);
            settings.endTime = COleDateTime(2001, 3, 7, 23, 11, 0);
            settings.rateMinutesPerSecond = 1;
            settings.frameDelay = 1;
        }
        settings.lastFrameDelay = c.lastFrameDelay;
        settings.ageClasses = c.extras ? 4 : 0;
        settings.statistics = c.extras ? 1 : 0;
        settings.activityGraph = c.extras ? 1 : 0;
        const test::DecodedGif gif = Exported();
        ASSERT_TRUE(gif.ok) << gif.error;
        std::promise<uint64_t> counted;
        {
            ExportSizeCount count(settings,
                                  [&counted](uint64_t bytes) { counted.set_value(bytes); });
            EXPECT_EQ(counted.get_future().get(), exported.bytes.size());
        }
    }
}

TEST_F(FramePreviewTest, ACountStoppedBeforeItsEndReportsNothing) {
    settings.rateMinutesPerSecond = 1;  // thousands of frames
    std::atomic<int> calls{0};
    {
        ExportSizeCount count(settings, [&calls](uint64_t) { ++calls; });
    }
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace glint
