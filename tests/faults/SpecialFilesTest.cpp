// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "archive/DailyFilePath.h"
#include "archive/StrikeArchive.h"
#include "drawing/MapImport.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/PlainStrikeScan.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far more than the few milliseconds the work takes; a blocked open never returns at all.
constexpr unsigned TimeLimitSeconds = 20;
constexpr int Finished = 0;
constexpr int WrongResult = 1;

// Runs `work` in a child process that the alarm ends if it blocks; true when it finished and
// `work` returned true.
bool FinishesInTime(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(TimeLimitSeconds);
        _exit(work() ? Finished : WrongResult);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == Finished;
}

bool CanvasIsClear(const FrameCanvas& canvas) {
    for (int i = 0; i < CanvasPixels; ++i) {
        if (canvas.Data()[i] != 0) {
            return false;
        }
    }
    return true;
}

TEST(SpecialFiles, ADailyFileThatIsANamedPipeWithoutWriterContributesNothing) {
    test::TempDir data;
    const COleDateTime frameTime(2000, 6, 15, 12, 0, 0);
    ASSERT_EQ(mkfifo(DailyFilePath(data.Path(), frameTime).c_str(), 0600), 0);
    ExportSettings settings;
    settings.dataDirectory = data.Path();

    EXPECT_TRUE(FinishesInTime([&] {
        FrameCanvas canvas;
        test::PlotStrikesPlainly(settings, frameTime, canvas);
        return CanvasIsClear(canvas);
    }));
    EXPECT_TRUE(FinishesInTime([&] {
        FrameCanvas canvas;
        StrikeArchive archive(data.Path());
        test::PlotArchiveStrikes(archive, frameTime, settings.persistenceMinutes, settings.zoom,
                                 canvas);
        return CanvasIsClear(canvas);
    }));
}

TEST(SpecialFiles, AMapThatIsANamedPipeWithoutWriterIsRefusedWithItsMessage) {
    test::TempDir folder;
    ExportSettings settings;
    settings.mapFile[0] = folder.File("map.bmp");
    ASSERT_EQ(mkfifo(settings.mapFile[0].c_str(), 0600), 0);

    EXPECT_TRUE(FinishesInTime([&] {
        FrameCanvas canvas;
        SilentProgress progress;
        test::RecordingMessages messages;
        const bool imported = LoadBackgroundMap(settings, canvas, progress, messages).has_value();
        return !imported && messages.texts.size() == 1 && CanvasIsClear(canvas);
    }));
}

}  // namespace
}  // namespace glint
