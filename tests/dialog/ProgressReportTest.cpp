// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ProgressReport.h"

#include <gtest/gtest.h>

#include "dialog/ControlIds.h"
#include "tests/dialog/ScriptedWindow.h"

namespace glint {
namespace {

TEST(ProgressReport, ShowsPhasesLengthFramesAndTheBar) {
    test::ScriptedWindow window;
    ProgressReport report(&window);
    const std::pair<ExportPhase, const char*> phases[] = {
        {ExportPhase::AddingMap, "Adding bitmap..."},
        {ExportPhase::CreatingFile, "Creating GIF file..."},
        {ExportPhase::Compressing, "Compressing image..."},
    };
    for (const auto& [phase, text] : phases) {
        report.EnterPhase(phase);
        EXPECT_EQ(window.GetItemText(1009), text);
    }
    report.PlanAnimation(3, 3.5);
    EXPECT_EQ(window.GetItemText(1007), "Length of animation: 3.50 sec.");
    EXPECT_EQ(window.GetItemText(1005), "Number of frames: 3");
    EXPECT_EQ(window.barRanges[1004], (std::pair{1, 3}));
    report.FrameWritten(2, 3);
    EXPECT_EQ(window.GetItemText(1006), "Progress: adding frame 2 of 3");
    EXPECT_EQ(window.barPositions[1004], 2);
    EXPECT_EQ(window.paints, 1);
}

TEST(ProgressReport, TheBarTakesTheLow16BitsOfTheFrameCount) {
    test::ScriptedWindow window;
    ProgressReport report(&window);
    report.PlanAnimation(70000, 700.0);
    EXPECT_EQ(window.GetItemText(1005), "Number of frames: 70000");
    EXPECT_EQ(window.GetItemText(1007), "Length of animation: 700.00 sec.");
    EXPECT_EQ(window.barRanges[1004], (std::pair{1, 70000 - 65536}));
    report.FrameWritten(10, 70000);
    EXPECT_EQ(window.barPositions[1004], 10);
    // Later frames show a full bar.
    report.FrameWritten(5000, 70000);
    EXPECT_EQ(window.GetItemText(1006), "Progress: adding frame 5000 of 70000");
    EXPECT_EQ(window.barPositions[1004], 70000 - 65536);

    // No frame at all: the count is shown as it is, the bar keeps a range to show.
    report.PlanAnimation(-46, -46.0);
    EXPECT_EQ(window.GetItemText(1005), "Number of frames: -46");
    EXPECT_EQ(window.GetItemText(1007), "Length of animation: -46.00 sec.");
    EXPECT_EQ(window.barRanges[1004], (std::pair{1, 65536 - 46}));
}

TEST(ProgressReport, WithoutAWindowTheReportsGoNowhere) {
    ProgressReport nowhere(nullptr);
    nowhere.EnterPhase(ExportPhase::Compressing);
    nowhere.PlanAnimation(3, 3.5);
    nowhere.FrameWritten(2, 3);
}

}  // namespace
}  // namespace glint
