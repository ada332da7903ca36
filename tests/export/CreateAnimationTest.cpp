// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CreateAnimation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "export/FrameSchedule.h"
#include "tests/support/FailureText.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemorySink.h"
#include "tests/support/Recorders.h"
#include "tests/support/ShippedValues.h"
#include "tests/support/TempDir.h"
#include "tools/mapgen/MapGenerator.h"

namespace glint {
namespace {

// Checks how a period is cut into frames and what the finished animation file contains.
// ScheduleFrames turns the settings into a step, a frame count and a length, and FrameTime gives
// the time of a frame counted from 1; both are tested without an export. The other tests run
// CreateAnimation into memory, then compare raw bytes, the decoded GIF or the recorded progress
// calls. They start from settings whose period is a single moment, which gives one frame, and
// whose data directory does not exist, which still counts as a successful export.
ExportSettings BaseSettings() {
    ExportSettings settings;
    settings.startTime = COleDateTime(2001, 3, 7, 12, 0, 0);
    settings.endTime = settings.startTime;
    settings.dataDirectory = "/nonexistent-glintreel-archive";
    return settings;
}

struct Export {
    std::vector<uint8_t> bytes;
    test::RecordingProgress progress;
    bool ok = false;
};

// Uses a new canvas and sink for each run, so no picture or byte carries over from an earlier
// export. The messages are dropped; a test that needs them calls CreateAnimation itself.
Export RunExport(const ExportSettings& settings) {
    Export result;
    FrameCanvas canvas;
    MemorySink sink;
    test::RecordingMessages messages;
    result.ok = CreateAnimation(settings, canvas, sink, result.progress, messages).Ok();
    result.bytes = sink.bytes;
    return result;
}

struct TimelineCase {
    const char* name;
    double periodMinutes;  // endTime - startTime
    int rate, frameDelay, lastFrameDelay;
    // The count is the whole steps in the period plus one for the start: 60 minutes in steps of
    // 7.5 give 8 + 1 = 9. A period of -2879 minutes in steps of 60 truncates to -47, so the count
    // is -46.
    int expectedPeriod, expectedFrames;
    // Rate * 60 * frame delay: 15 * 60 * 50 = 45000, or 7.5 minutes. The largest case, 65535 * 60
    // * 65535, needs more than 32 bits.
    long long expectedStepCentiseconds;
    // All pauses but the last, then the last: 9 frames at 0.5 s with a last pause of 1.5 s last 8
    // * 0.5 + 1.5 = 5.5 s.
    const char* expectedLength;
};

TEST(FrameSchedule, CutsThePeriodIntoFramesAsDocumented) {
    // In the seventh case exact arithmetic would give 12 steps and 13 frames. The quotient in
    // doubles falls just below 12 and is cut to 11, so 12 frames are expected, and 11 * 0.1 + 1.5
    // = 2.6 s.
    const TimelineCase cases[] = {
        {"24 hours at 60 min/s", 1440, 60, 100, 150, 1440, 25, 360000, "25.50"},
        {"start equals end", 0, 60, 100, 150, 0, 1, 360000, "1.50"},
        {"7.5-minute steps", 60, 15, 50, 150, 60, 9, 45000, "5.50"},
        {"30-second steps", 60, 1, 50, 150, 60, 121, 3000, "61.50"},
        {"1 minute at 1 min/s, delay 1", 1, 1, 1, 150, 1, 101, 60, "2.50"},
        {"a step of 6 seconds", 720, 1, 10, 150, 720, 7201, 600, "721.50"},
        {"1.2 / 0.1 in doubles is below 12", 720, 600, 10, 150, 720, 12, 360000, "2.60"},
        {"end 30 minutes before start", -30, 60, 100, 150, -29, 1, 360000, "1.50"},
        {"end two days before start", -2880, 60, 100, 150, -2879, -46, 360000, "-45.50"},
        {"large rate times delay", 600, 65535, 65535, 1, 600, 1, 257690173500LL, "0.01"},
    };
    for (const TimelineCase& c : cases) {
        ExportSettings settings = BaseSettings();
        // COleDateTimeSpan takes days as a double, hence the division by the 1440 minutes of a
        // day.
        settings.endTime = settings.startTime + COleDateTimeSpan(c.periodMinutes / 1440.0);
        settings.rateMinutesPerSecond = c.rate;
        settings.frameDelay = c.frameDelay;
        settings.lastFrameDelay = c.lastFrameDelay;
        const FrameSchedule schedule = ScheduleFrames(settings);
        EXPECT_EQ(schedule.periodMinutes, c.expectedPeriod) << c.name;
        EXPECT_EQ(schedule.frameCount, c.expectedFrames) << c.name;
        EXPECT_EQ(schedule.frameStepCentiseconds, c.expectedStepCentiseconds) << c.name;
        char length[32];
        // The length is compared as text with two decimals, so the last binary digits of the
        // double do not matter.
        std::snprintf(length, sizeof length, "%.2f", schedule.lengthSeconds);
        EXPECT_STREQ(length, c.expectedLength) << c.name;
    }
}

TEST(FrameSchedule, FramesStepInWholeSecondsFromTheStartToTheEnd) {
    struct StepCase {
        int periodMinutes, rate, frameDelay;
        int expectedStepSeconds;
    };
    // Frames at 0, 7:30, 15:00 ... 60:00; 0:00, 0:30 ... 60:00; and a clock that runs at delay 1.
    const StepCase cases[] = {{60, 15, 50, 450}, {60, 1, 50, 30}, {60, 60, 1, 36}};
    // The steps divide the hour evenly, so the last frame falls exactly on the end: 8 steps of 450
    // s, 120 of 30 s and 100 of 36 s each make 3600 s.
    for (const StepCase& c : cases) {
        ExportSettings settings = BaseSettings();
        settings.endTime = settings.startTime + COleDateTimeSpan(c.periodMinutes / 1440.0);
        settings.rateMinutesPerSecond = c.rate;
        settings.frameDelay = c.frameDelay;
        const FrameSchedule schedule = ScheduleFrames(settings);
        for (int frame = 1; frame <= schedule.frameCount; ++frame) {
            const COleDateTime time = FrameTime(settings, schedule, frame);
            // Seconds since 12:00, where BaseSettings starts. The sum holds only while the period
            // stays within the same day.
            const int seconds =
                (time.GetHour() - 12) * 3600 + time.GetMinute() * 60 + time.GetSecond();
            EXPECT_EQ(seconds, (frame - 1) * c.expectedStepSeconds) << c.rate << " " << frame;
        }
        const COleDateTime last = FrameTime(settings, schedule, schedule.frameCount);
        EXPECT_EQ((last.GetHour() - 12) * 60 + last.GetMinute(), c.periodMinutes) << c.rate;
    }
}

// A step of 0.6 s once froze the clock (every frame showed the start), and one of 1.2 s ended
// the animation 10 s short of the period's end: each frame's time is truncated on its own now.
TEST(FrameSchedule, EachFrameTimeIsTheStartPlusItsOwnTruncatedSeconds) {
    const struct {
        int rate, frameDelay;
        std::vector<int> seconds;  // of frames 1 to 11, typed by hand: floor(k x step)
        int lastSeconds;           // of the last frame of one hour
    } cases[] = {
        {1, 1, {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6}, 3600},               // 0.6 s, 6001 frames
        {1, 2, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12}, 3600},             // 1.2 s, 3001 frames
        {7, 3, {0, 12, 25, 37, 50, 63, 75, 88, 100, 113, 126}, 3591},  // 12.6 s: 285 steps
    };
    for (const auto& c : cases) {
        ExportSettings settings = BaseSettings();
        settings.endTime = settings.startTime + COleDateTimeSpan(0, 1, 0, 0);
        settings.rateMinutesPerSecond = c.rate;
        settings.frameDelay = c.frameDelay;
        const FrameSchedule schedule = ScheduleFrames(settings);
        // Frame k + 1 stands k steps after the start. At rate 7 and delay 3 a step is 7 * 60 * 3 =
        // 1260 centiseconds, so frame 5 lies at 50.4 s and must show 50.
        for (int frame = 1; frame <= 11; ++frame) {
            const COleDateTime time = FrameTime(settings, schedule, frame);
            const int seconds =
                (time.GetHour() - 12) * 3600 + time.GetMinute() * 60 + time.GetSecond();
            EXPECT_EQ(seconds, c.seconds[static_cast<size_t>(frame - 1)])
                << "rate " << c.rate << " delay " << c.frameDelay << " frame " << frame;
        }
        // The last frame lies within one step of the end, at the end where the steps fill it.
        const COleDateTime last = FrameTime(settings, schedule, schedule.frameCount);
        // Steps of 12.6 s do not fill the hour: 285 of them reach 3591 s, and one more would pass
        // the end.
        EXPECT_EQ((last.GetHour() - 12) * 3600 + last.GetMinute() * 60 + last.GetSecond(),
                  c.lastSeconds)
            << c.rate << " " << c.frameDelay;
    }
}

// Read back by giflib: the caption panel, where only the clock changes, is the same in two
// frames exactly when their hand-typed times are, and it runs on to the period's end.
TEST(CreateAnimation, TheClockOfSubSecondFramesRunsAsTheirTimesSayThroughGiflib) {
    ExportSettings settings = BaseSettings();
    settings.endTime = settings.startTime + COleDateTimeSpan(0, 0, 1, 0);
    settings.rateMinutesPerSecond = 1;
    settings.frameDelay = 1;
    const Export exported = RunExport(settings);
    ASSERT_TRUE(exported.ok);
    const test::DecodedGif gif = test::DecodeGif(exported.bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    // Must stop the test on failure, since the frames up to index 100 are read below.
    ASSERT_EQ(gif.frames.size(), 101u);
    // Copies the columns from 500 to the right edge, row by row, so that two panels compare as
    // plain vectors. The index is right only for rows of the decoded frame's own width.
    const auto panel = [&gif](size_t frame) {
        std::vector<uint8_t> pixels;
        const test::DecodedFrame& decoded = gif.frames[frame];
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 500; x < decoded.width; ++x) {
                pixels.push_back(decoded.indices[static_cast<size_t>(y * decoded.width + x)]);
            }
        }
        return pixels;
    };
    const int seconds[] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6};  // 0.6 s a frame
    for (size_t frame = 1; frame < std::size(seconds); ++frame) {
        // Works both ways: a clock that stands still fails where the second changes, and one that
        // changes too early fails where it stays, as between the first two frames.
        EXPECT_EQ(panel(frame) == panel(frame - 1), seconds[frame] == seconds[frame - 1])
            << "frames " << frame << " and " << frame + 1;
    }
    // Frames 100 and 101 show 59 s and 60 s: the clock reaches the end.
    EXPECT_NE(panel(100), panel(99));
    // Frame 101 stands at 12:01:00 and frame 1 at 12:00:00. The seconds are the same, so it is the
    // minute that must differ.
    EXPECT_NE(panel(100), panel(0));
}

TEST(CreateAnimation, WritesHeaderPaletteCommentsAndLoopExtensionByteForByte) {
    ExportSettings settings = BaseSettings();
    settings.commentText = "Hi";
    // 258 is 0x0102, so its two bytes differ and a swapped byte order would show; the file holds
    // 0x02, then 0x01.
    settings.iterations = 258;
    const Export exported = RunExport(settings);
    ASSERT_TRUE(exported.ok);
    // Sizes are stored low byte first: 640 is 0x0280 and 480 is 0x01E0. The low three bits of the
    // packed field are 3, which announces 2^(3 + 1) = 16 colours in the table that follows.
    std::vector<uint8_t> expected = {'G',  'I',  'F',  '8',  '9',
                                     'a',  0x80, 0x02, 0xE0, 0x01,  // 640 x 480
                                     0xD3, 0x00, 0x00};  // packed field, background, aspect
    const std::vector<uint8_t> palette = test::DefaultPaletteBytes();
    expected.insert(expected.end(), palette.begin(), palette.end());
    expected.insert(expected.end(), {0x21, 0xFE, 2, 'H', 'i', 0x00});  // user comment
    const size_t creditLength = std::strlen(test::CreditComment);
    // A sub-block states its length in one byte, so the cast is right only up to 255; the last
    // check of this test makes sure of that.
    expected.insert(expected.end(), {0x21, 0xFE, static_cast<uint8_t>(creditLength)});
    expected.insert(expected.end(), test::CreditComment, test::CreditComment + creditLength);
    expected.push_back(0x00);
    expected.insert(expected.end(), {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2',
                                     '.', '0', 0x03, 0x01, 0x02, 0x01, 0x00});
    // Must hold before the slice and the index below, which read up to and including the byte
    // after the expected ones.
    ASSERT_GT(exported.bytes.size(), expected.size());
    EXPECT_EQ(
        std::vector<uint8_t>(exported.bytes.begin(),
                             exported.bytes.begin() + static_cast<ptrdiff_t>(expected.size())),
        expected);
    EXPECT_EQ(exported.bytes[expected.size()], 0x21);  // the first frame's control extension
    // The GIF trailer closes the file.
    EXPECT_EQ(exported.bytes.back(), 0x3B);
    EXPECT_LE(creditLength, 255u);
}

TEST(CreateAnimation, WritesTheLoopCountOnlyWhenIterationsIsNotMinusOne) {
    const struct {
        int iterations;
        // The decoder's -1 stands for a file without the loop extension, which differs from a
        // stored 0, the value for looping without end.
        int loopCount;
    } cases[] = {{-1, -1}, {0, 0}, {65535, 65535}, {1, 1}};
    for (const auto& c : cases) {
        ExportSettings settings = BaseSettings();
        settings.iterations = c.iterations;
        const test::DecodedGif gif = test::DecodeGif(RunExport(settings).bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        EXPECT_EQ(gif.loopCount, c.loopCount) << "iterations " << c.iterations;
    }
}

TEST(CreateAnimation, WritesTheUserCommentOnlyWhenThereIsOne) {
    // 255 characters are the most that fit in one comment sub-block.
    const std::string longest(255, 'x');
    for (const std::string& comment : {std::string(), std::string("a"), longest}) {
        ExportSettings settings = BaseSettings();
        settings.commentText = comment;
        const test::DecodedGif gif = test::DecodeGif(RunExport(settings).bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        std::vector<std::string> expected;
        // Without a user comment the credit must stand alone, with no empty comment before it.
        if (!comment.empty()) {
            expected.push_back(comment);
        }
        expected.push_back(test::CreditComment);
        EXPECT_EQ(gif.comments, expected);
    }
}

TEST(CreateAnimation, GivesEveryFrameTheFramePauseAndTheLastOneTheLastPause) {
    ExportSettings settings = BaseSettings();
    // One day. The rate and the frame pause keep their defaults, which must make a step of one
    // hour and a pause of 100 for the 25 frames expected below.
    settings.endTime = settings.startTime + COleDateTimeSpan(1.0);
    settings.lastFrameDelay = 150;
    const Export exported = RunExport(settings);
    const test::DecodedGif gif = test::DecodeGif(exported.bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 25u);
    for (size_t i = 0; i + 1 < gif.frames.size(); ++i) {
        EXPECT_EQ(gif.frames[i].delay, 100);
    }
    EXPECT_EQ(gif.frames.back().delay, 150);
    EXPECT_EQ(gif.palette, test::DefaultPaletteBytes());

    // With a single frame, that frame is also the last one, so it takes the last pause and not the
    // frame pause.
    settings.endTime = settings.startTime;
    const test::DecodedGif single = test::DecodeGif(RunExport(settings).bytes);
    ASSERT_EQ(single.frames.size(), 1u);
    EXPECT_EQ(single.frames[0].delay, 150);
}

TEST(CreateAnimation, WritesNoImageWhenTheEndLiesDaysBeforeTheStart) {
    ExportSettings settings = BaseSettings();
    settings.endTime = settings.startTime - COleDateTimeSpan(2.0);
    const Export exported = RunExport(settings);
    const test::DecodedGif gif = test::DecodeGif(exported.bytes);
    // A period without frames is not an error: the file is still written and closed with its
    // trailer.
    EXPECT_TRUE(exported.ok);
    EXPECT_EQ(exported.bytes.back(), 0x3B);
    EXPECT_EQ(gif.frames.size(), 0u);
    // The length counts -47 pauses of 1 s and the last one of 1.5 s.
    EXPECT_EQ(exported.progress.calls, (std::vector<std::string>{"phase file", "phase compress",
                                                                 "plan -46 frames -45.5 s"}));
}

TEST(CreateAnimation, ReportsProgressInTheDocumentedOrder) {
    ExportSettings settings = BaseSettings();
    // Two minutes at 1 minute per second and the default pause of 1 s give 3 frames, and 2 * 1 +
    // 1.5 = 3.5 s in the plan line.
    settings.endTime = settings.startTime + COleDateTimeSpan(2 / 1440.0);
    settings.rateMinutesPerSecond = 1;
    std::vector<std::string> expected = {
        "phase file",   "phase compress", "plan 3 frames 3.5 s",
        "frame 1 of 3", "frame 2 of 3",   "frame 3 of 3",
    };
    EXPECT_EQ(RunExport(settings).progress.calls, expected);

    // A map is added first of all.
    test::TempDir dir;
    // The map must exist before the second export, which is expected to report its import ahead of
    // the other phases.
    ASSERT_EQ(test::FailureText(WriteSampleMaps(dir.Path())), "");
    settings.mapFile[0] = dir.File("map-100mi.bmp");
    expected.insert(expected.begin(), "phase map");
    EXPECT_EQ(RunExport(settings).progress.calls, expected);
}

TEST(CreateAnimation, StartsFromACleanCanvasWhenNoMapIsImported) {
    ExportSettings settings = BaseSettings();
    FrameCanvas canvas;
    // The caller owns the canvas and may pass it in again, so old pixels must not shine through.
    // The check below needs a colour that this export does not draw itself.
    std::fill(canvas.Data(), canvas.Data() + CanvasPixels, uint8_t{9});  // a previous export
    MemorySink sink;
    SilentProgress progress;
    test::RecordingMessages messages;
    ASSERT_TRUE(CreateAnimation(settings, canvas, sink, progress, messages).Ok());
    const test::DecodedGif gif = test::DecodeGif(sink.bytes);
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(std::count(gif.frames[0].indices.begin(), gif.frames[0].indices.end(), 9), 0);
    // The missing data directory of BaseSettings must not raise a message either.
    EXPECT_TRUE(messages.texts.empty());
}

TEST(CreateAnimation, ReportsAFailedWrite) {
    class FailingSink : public ByteSink {
    public:
        // Write has no result, so the failure is only remembered here and comes out when
        // WriteStatus is asked.
        void Write(const uint8_t*, size_t) override { failed = true; }
        Status WriteStatus() const override {
            return failed ? Failure("No space left on device") : Status();
        }
        bool failed = false;
    };
    FailingSink sink;
    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    // The export can notice the failure only by asking the sink for its status, as the calls to
    // Write return normally.
    EXPECT_FALSE(CreateAnimation(BaseSettings(), canvas, sink, progress, messages).Ok());
}

}  // namespace
}  // namespace glint
