// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "archive/StrikeArchive.h"
#include "drawing/Captions.h"
#include "drawing/RangeRings.h"
#include "engine/GifFrameEncoder.h"
#include "export/CreateAnimation.h"
#include "export/FrameSchedule.h"
#include "tests/support/CanvasFrames.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemoryExport.h"
#include "tests/support/MemorySink.h"
#include "tests/support/PlainStrikeScan.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Two days of random strikes around midnight of 7/8 March 2001, folder per year.
class ParallelExport : public ::testing::Test {
protected:
    // The fixed seed gives the same strikes on each run, so a difference between two exports comes
    // from the export and not from its input.
    void SetUp() override {
        std::mt19937 random(99);
        test::WriteRandomStrikesOverMidnight(dir.Path(), random, 3000);
        settings = test::RingsAndCrosshairsOverMidnight(dir.Path());
        settings.rateMinutesPerSecond = 7;
        settings.persistenceMinutes = 30;
        settings.iterations = 3;
    }

    // The expectations do not end the test: after a failed export the bytes are still returned,
    // and the caller's comparison fails as well.
    std::vector<uint8_t> Export(int workers, test::RecordingProgress& progress) {
        test::MemoryExport exported = test::ExportToMemory(settings, workers, &progress);
        EXPECT_TRUE(exported.written);
        EXPECT_TRUE(exported.messages.empty());
        return std::move(exported.bytes);
    }

    test::TempDir dir;
    ExportSettings settings;
};

// The export with one worker is the reference. Comparing the recorded calls as whole lists also
// fixes their order, so progress may not arrive in the order in which the workers happen to
// finish.
TEST_F(ParallelExport, WritesTheSameBytesAndProgressForAnyNumberOfWorkers) {
    test::RecordingProgress sequentialProgress;
    const std::vector<uint8_t> sequential = Export(1, sequentialProgress);
    for (const int workers : {2, 3, 8}) {
        test::RecordingProgress progress;
        EXPECT_EQ(Export(workers, progress), sequential) << workers << " workers";
        EXPECT_EQ(progress.calls, sequentialProgress.calls) << workers << " workers";
    }
}

// The export as its steps read when done one after the other: a copy of the static picture,
// the window's strikes plotted from the files, the clock drawn, compressed.
std::vector<uint8_t> CanvasFrames(const ExportSettings& settings) {
    // Drawn once and then copied for each frame, so the strikes and clock of one frame cannot show
    // through in the next.
    FrameCanvas staticPicture;
    DrawRangeRings(settings, staticPicture);
    DrawCrosshairs(staticPicture);
    DrawCaptions(settings, staticPicture);
    const FrameSchedule schedule = ScheduleFrames(settings);
    // One encoder and one sink serve all frames, so the result is the frames' bytes end to end,
    // without file header or trailer.
    GifFrameEncoder encoder;
    MemorySink sink;
    // Frames are numbered from 1, and the last number is frameCount itself.
    for (int frame = 1; frame <= schedule.frameCount; ++frame) {
        const COleDateTime time = FrameTime(settings, schedule, frame);
        FrameCanvas canvas = staticPicture;
        test::PlotStrikesPlainly(settings, time, canvas);
        test::DrawClockPlainly(canvas, time);
        test::EncodeCanvas(
            encoder, canvas,
            frame == schedule.frameCount ? settings.lastFrameDelay : settings.frameDelay, sink);
    }
    return sink.bytes;
}

// Only the tail of the file is compared, because CanvasFrames produces no header, comment or loop
// count.
TEST_F(ParallelExport, ComposesTheFramesThatMarkingTheCanvasWouldGive) {
    test::RecordingProgress progress;
    const std::vector<uint8_t> file = Export(2, progress);
    const std::vector<uint8_t> frames = CanvasFrames(settings);
    // Must hold before the comparison: in a shorter file, stepping back from the end by the frames
    // and the trailer byte would pass the beginning.
    ASSERT_GT(file.size(), frames.size() + 1);
    // The frames stand just before the trailer.
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(),
                           file.end() - 1 - static_cast<long>(frames.size())));
    // Equal bytes could still be wrong in both ways of composing; decoding shows that they form a
    // valid GIF with the scheduled number of frames.
    const test::DecodedGif gif = test::DecodeGif(file);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(static_cast<int>(gif.frames.size()), ScheduleFrames(settings).frameCount);
}

TEST_F(ParallelExport, StopsEarlyAndReportsWhenTheOutputFails) {
    // Takes 20000 bytes and fails with the next one, then stays failed. Write returns nothing, so
    // the export can learn of the failure only by asking WriteStatus.
    class FullDisk : public ByteSink {
    public:
        void Write(const uint8_t*, size_t size) override {
            written += size;
            if (written > 20000)
                failed = true;
        }
        Status WriteStatus() const override {
            return failed ? Failure("No space left on device") : Status();
        }
        size_t written = 0;
        bool failed = false;
    };
    FullDisk sink;
    FrameCanvas canvas;
    test::RecordingProgress progress;
    test::RecordingMessages messages;
    EXPECT_FALSE(CreateAnimation(settings, canvas, sink, progress, messages, {2}).Ok());
    // The failure is handed back in the returned status and must not be shown as a message as
    // well.
    EXPECT_TRUE(messages.texts.empty());
    // The bound is deliberately loose: it proves that the export ended before its last frame
    // without fixing at which frame it noticed the failure.
    const auto done = std::count(progress.calls.begin(), progress.calls.end(), "done");
    EXPECT_LT(done, ScheduleFrames(settings).frameCount);
}

}  // namespace
}  // namespace glint
