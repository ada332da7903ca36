// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace glint {
namespace {

// Checks the text of the progress and summary lines, then the drawing of the progress line on a
// terminal. The drawing tests let a temporary file stand in for the terminal and hand
// TerminalProgress a clock they control, so throttling and times are exact. After the calls,
// ReadAll fetches everything written, including carriage returns and padding, for comparison.
TEST(TerminalProgress, FormatsFramePercentAndTimes) {
    const struct {
        int frame;
        int frameCount;
        double elapsed;
        const char* line;
    } cases[] = {
        {0, 144, 0.0, "frame 0 of 144 (0%), elapsed 0:00"},
        {12, 144, 3.0, "frame 12 of 144 (8%), elapsed 0:03, remaining 0:33"},
        {144, 144, 36.4, "frame 144 of 144 (100%), elapsed 0:36, remaining 0:00"},
        {1, 2, 61.0, "frame 1 of 2 (50%), elapsed 1:01, remaining 1:01"},
        {1, 100, 40.0, "frame 1 of 100 (1%), elapsed 0:40, remaining 1:06:00"},
        {70000, 100000, 7.0, "frame 70000 of 100000 (70%), elapsed 0:07, remaining 0:03"},
    };
    // The remaining time scales the elapsed time by frames left over frames done: 12 of 144 after
    // 3 s gives 3 * 132 / 12 = 33 s. At frame 0 there is nothing to scale, so that part is left
    // out. Hours appear only when needed: 40 * 99 = 3960 s is 1:06:00.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatProgressLine(c.frame, c.frameCount, c.elapsed), c.line);
    }
}

TEST(TerminalProgress, SaysWhatWasWrittenInOneLine) {
    const struct {
        int frames;
        uint64_t bytes;
        double seconds;
        const char* line;
    } cases[] = {
        {73, 1069548, 73.5, "Wrote lightning.gif: 73 frames, 1.02 MiB, 73.5 s"},
        {1441, 23173530, 1441.5, "Wrote lightning.gif: 1441 frames, 22.10 MiB, 1441.5 s"},
        {73, 61601, 73.5, "Wrote lightning.gif: 73 frames, 60.2 KiB, 73.5 s"},
        {1, 900, 1.5, "Wrote lightning.gif: 1 frame, 900 bytes, 1.5 s"},
    };
    // Units are binary: 1069548 / 1048576 is 1.02 MiB and 61601 / 1024 is 60.2 KiB. A single frame
    // takes the singular.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatWrittenLine("lightning.gif", c.frames, c.bytes, c.seconds), c.line);
    }
}

std::string ReadAll(std::FILE* file) {
    // The stream was last written to, and C requires a reposition or flush before reading from it;
    // rewind does that and returns to the start.
    std::rewind(file);
    std::string text;
    // The character stays an int until it is compared, so that EOF differs from a 0xFF byte.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(TerminalProgress, RewritesOneLineAtMostTenTimesASecondAndEndsItOnFinish) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    double now = 100.0;
    // The clock captures now by reference, so assigning to now moves time for progress. Elapsed
    // time counts from construction: a clock at 100.0 still shows 0:00.
    TerminalProgress progress(terminal, [&now] { return now; });
    progress.EnterPhase(ExportPhase::Compressing);
    progress.PlanAnimation(3, 2.5);
    progress.FrameWritten(1, 3);
    now += 0.05;  // too soon for the second frame
    progress.FrameWritten(2, 3);
    now += 0.01;  // the last frame is always drawn
    progress.FrameWritten(3, 3);
    progress.Finish();
    EXPECT_EQ(ReadAll(terminal),
              "\rframe 1 of 3 (33%), elapsed 0:00, remaining 0:00"
              "\rframe 3 of 3 (100%), elapsed 0:00, remaining 0:00\n");
    std::fclose(terminal);
}

TEST(TerminalProgress, BlanksTheTailOfALongerPreviousLine) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    double now = 0.0;
    TerminalProgress progress(terminal, [&now] { return now; });
    // Elapsed 4000 s is 1:06:40 and remaining 4000 * 99 = 396000 s is 110:00:00. One second later,
    // 4001 / 99 leaves about 40 s.
    now = 4000.0;  // long times make the first line longer than the next
    progress.FrameWritten(1, 100);
    now = 4001.0;
    progress.FrameWritten(99, 100);
    const std::string text = ReadAll(terminal);
    const std::string first = "\rframe 1 of 100 (1%), elapsed 1:06:40, remaining 110:00:00";
    const std::string second = "\rframe 99 of 100 (99%), elapsed 1:06:41, remaining 0:40";
    ASSERT_EQ(text.substr(0, first.size()), first);
    // The second line is three characters shorter, so three blanks must cover the old tail. The
    // subtraction is unsigned and relies on the first line being the longer one.
    EXPECT_EQ(text.substr(first.size()), second + std::string(first.size() - second.size(), ' '));
    std::fclose(terminal);
}

TEST(TerminalProgress, FinishWritesNothingWhenNoLineWasDrawn) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    TerminalProgress progress(terminal, [] { return 0.0; });
    // Planning an animation alone must draw nothing, so Finish has no line to end.
    progress.PlanAnimation(0, 0.0);
    progress.Finish();
    EXPECT_EQ(ReadAll(terminal), "");
    std::fclose(terminal);
}

}  // namespace
}  // namespace glint
