// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/ProgressReport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialog/ControlIds.h"
#include "dialog/ProgressExportRunner.h"
#include "dialog/WindowMessageSink.h"
#include "io/AtomicFile.h"
#include "tests/dialog/ScriptedWindow.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Checks how the progress of an export reaches the user and how a cancel gets back to the export.
// ProgressReport turns phases, plans and frames into control texts and bar positions, while
// PacedProgress passes calls on to a report and limits how often frames are shown and messages
// pumped. ProgressExportRunner is driven in a fixed order: ShowProgress, RunExport, then
// CloseProgress, also when no window could be created. The scripted window and maker replace the
// toolkit and can request a stop at a chosen pump.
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
        EXPECT_EQ(window.GetItemText(PhaseId), text);
    }
    report.PlanAnimation(3, 3.5);
    EXPECT_EQ(window.GetItemText(LengthId), "Length of animation: 3.50 sec.");
    EXPECT_EQ(window.GetItemText(FrameCountId), "Number of frames: 3");
    EXPECT_EQ(window.barRanges[ProgressBarId], (std::pair{1, 3}));
    report.FrameWritten(2, 3);
    EXPECT_EQ(window.GetItemText(ProgressLineId), "Progress: adding frame 2 of 3");
    EXPECT_EQ(window.barPositions[ProgressBarId], 2);
    // The count covers the whole test: three phases, the plan and the frame add up to a single
    // immediate paint.
    EXPECT_EQ(window.paints, 1);
}

TEST(ProgressReport, TheBarTakesTheLow16BitsOfTheFrameCount) {
    test::ScriptedWindow window;
    ProgressReport report(&window);
    report.PlanAnimation(70000, 700.0);
    EXPECT_EQ(window.GetItemText(FrameCountId), "Number of frames: 70000");
    EXPECT_EQ(window.GetItemText(LengthId), "Length of animation: 700.00 sec.");
    // 70000 - 65536 = 4464, so the bar ends there while the text above keeps the full count.
    EXPECT_EQ(window.barRanges[ProgressBarId], (std::pair{1, 70000 - 65536}));
    report.FrameWritten(10, 70000);
    // Frame 10 lies below the bar's end of 4464 and is shown unchanged.
    EXPECT_EQ(window.barPositions[ProgressBarId], 10);
    // Later frames show a full bar.
    report.FrameWritten(5000, 70000);
    EXPECT_EQ(window.GetItemText(ProgressLineId), "Progress: adding frame 5000 of 70000");
    // 5000 is past 4464, so the position is held at the end of the range.
    EXPECT_EQ(window.barPositions[ProgressBarId], 70000 - 65536);

    // No frame at all: the count is shown as it is, the bar keeps a range to show.
    report.PlanAnimation(-46, -46.0);
    EXPECT_EQ(window.GetItemText(FrameCountId), "Number of frames: -46");
    EXPECT_EQ(window.GetItemText(LengthId), "Length of animation: -46.00 sec.");
    // The low 16 bits of -46 in two's complement are 65536 - 46 = 65490.
    EXPECT_EQ(window.barRanges[ProgressBarId], (std::pair{1, 65536 - 46}));
}

TEST(WindowMessageSink, EngineMessagesGetTheBoxIconOfTheirKind) {
    test::ScriptedWindow window;
    WindowMessageSink sink(window);
    // The sink passes the text on unchanged; only the kind decides the icon.
    sink.ShowMessage("Bitmap for 100 mi could not be opened.", MessageKind::Error);
    sink.ShowMessage("Settings not stored.", MessageKind::Warning);
    ASSERT_EQ(window.boxes.size(), 2u);
    EXPECT_EQ(window.boxes[0].text, "Bitmap for 100 mi could not be opened.");
    EXPECT_EQ(window.boxes[0].icon, MessageIcon::Stop);
    EXPECT_EQ(window.boxes[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(window.boxes[1].buttons, MessageButtons::Ok);
}

// A progress window whose messages, once pumped `cancelAfter` times, hold a click on Cancel.
class ScriptedProgressWindow : public ProgressWindow {
public:
    ScriptedProgressWindow(StopRequest& stopRequest, int cancelAt)
        : stop(stopRequest), cancelAfter(cancelAt) {}
    DialogWindow& Window() override { return window; }
    void PumpMessages() override {
        // The count goes up before the comparison, so 1 means the first pump and 0 never matches.
        // Equality makes the request happen once, not at each later pump.
        if (++pumps == cancelAfter) {
            stop.Request();
        }
    }
    test::ScriptedWindow window;
    // Refers to the caller's object, which has to outlive this window.
    StopRequest& stop;
    int cancelAfter;
    int pumps = 0;
};

class ScriptedMaker : public ProgressWindowMaker {
public:
    std::unique_ptr<ProgressWindow> CreateProgressWindow(StopRequest& stop) override {
        if (!canCreate) {
            // A null pointer is how the maker reports that no window could be created.
            return nullptr;
        }
        auto window = std::make_unique<ScriptedProgressWindow>(stop, cancelAfter);
        created = window.get();
        return window;
    }
    void EnableMainWindow(bool enabled) override { mainEnabled.push_back(enabled); }
    bool canCreate = true;
    int cancelAfter = 0;  // 0: never
    ScriptedProgressWindow* created = nullptr;
    // Each call in order, so a test can see that the main window was disabled first and enabled
    // again afterwards.
    std::vector<bool> mainEnabled;
};

TEST(PacedProgress, FramesAreReportedAndPumpedAtMostOncePerIntervalAndTheLastAlways) {
    // Phase and plan always reach the report, hence the 2 added to framesReported below. Without
    // an interval each call pumps: 1 phase + 1 plan + 100 frames = 102. With an hour, neither
    // phase nor plan pumps, and only frame 100 gets through.
    const struct {
        const char* name;
        std::chrono::milliseconds interval;
        size_t framesReported;
        int pumps;
    } cases[] = {
        {"no interval: every report", std::chrono::milliseconds(0), 100, 102},
        {"an hour: only the last frame", std::chrono::hours(1), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingProgress report;
        StopRequest stop;
        ScriptedProgressWindow window(stop, 0);
        PacedProgress paced(report, &window, c.interval);
        paced.EnterPhase(ExportPhase::AddingMap);
        paced.PlanAnimation(100, 100.0);
        for (int32_t frame = 1; frame <= 100; ++frame) {
            paced.FrameWritten(frame, 100);
        }
        ASSERT_EQ(report.calls.size(), 2 + c.framesReported);
        // Holds for both intervals: the last frame is never dropped, so the display does not stop
        // short of the end.
        EXPECT_EQ(report.calls.back(), "frame 100 of 100");
        EXPECT_EQ(window.pumps, c.pumps);
    }
}

// The export keeps the user-interface thread: Cancel reaches it only through the pump.
TEST(ProgressExportRunner, ACancelHandledByThePumpStopsTheExportAndKeepsTheEarlierFile) {
    test::TempDir dir;
    const ExportSettings settings =
        test::MinuteFrames(dir.Path(), 3000);  // beyond one pump interval
    test::WriteFileBytes(dir.File("anim.gif"), "earlier animation");
    test::ScriptedWindow mainWindow;
    ScriptedMaker maker;
    // The first pump holds the click, so the export has to run long enough to pump at least once
    // before its last frame.
    maker.cancelAfter = 1;
    ProgressExportRunner runner(maker, mainWindow);
    ASSERT_TRUE(runner.ShowProgress());
    auto file = AtomicFile::Create(dir.File("anim.gif"));
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(runner.RunExport(settings, **file).outcome, ExportOutcome::Cancelled);
    runner.CloseProgress();
    // The main window is disabled while progress is shown and enabled again by the time
    // CloseProgress returns.
    EXPECT_EQ(maker.mainEnabled, (std::vector<bool>{false, true}));
    // The target was opened through AtomicFile, and a cancelled export must leave its old content
    // in place.
    EXPECT_EQ(test::ReadFileText(dir.File("anim.gif")), "earlier animation");

    // A progress window that cannot be created: the export runs without one, to its end.
    maker.canCreate = false;
    maker.cancelAfter = 0;
    EXPECT_FALSE(runner.ShowProgress());
    auto again = AtomicFile::Create(dir.File("anim.gif"));
    ASSERT_TRUE(again.Ok());
    // The runner is the one that was cancelled before, so Written also shows that the old stop
    // request does not carry over.
    EXPECT_EQ(runner.RunExport(settings, **again).outcome, ExportOutcome::Written);
    runner.CloseProgress();
    // The six-byte GIF signature shows that the earlier text has now been replaced.
    EXPECT_EQ(test::ReadFileText(dir.File("anim.gif")).substr(0, 6), "GIF89a");
}

// Without a progress window the export goes on, and its reports must not land in the main
// dialog, whose controls 1004-1009 are range buttons, map paths and the persistence.
TEST(ProgressExportRunner, WithoutAProgressWindowTheReportsLeaveTheMainDialogAlone) {
    test::TempDir dir;
    const ExportSettings settings = test::MinuteFrames(dir.Path(), 3);
    test::ScriptedWindow mainWindow;
    for (const int id :
         {SecondRangeId, ThirdRangeId, FirstMapId, SecondMapId, ThirdMapId, PersistenceId}) {
        mainWindow.SetItemText(id, "typed by the user");
    }
    // A copy, not a reference, so that later writes to the window show up as a difference.
    const std::map<int, std::string> typed = mainWindow.texts;
    ScriptedMaker maker;
    maker.canCreate = false;
    ProgressExportRunner runner(maker, mainWindow);
    EXPECT_FALSE(runner.ShowProgress());
    auto file = AtomicFile::Create(dir.File("anim.gif"));
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(runner.RunExport(settings, **file).outcome, ExportOutcome::Written);
    runner.CloseProgress();
    // Comparing whole maps catches entries added under other ids as well as changed texts.
    EXPECT_EQ(mainWindow.texts, typed);
    // Any bar call would create an entry, even one for an id not listed above.
    EXPECT_TRUE(mainWindow.barRanges.empty());
    EXPECT_TRUE(mainWindow.barPositions.empty());
    EXPECT_EQ(mainWindow.paints, 0);
}

}  // namespace
}  // namespace glint
