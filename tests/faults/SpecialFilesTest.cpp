// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "archive/DailyFilePath.h"
#include "archive/StrikeArchive.h"
#include "drawing/MapImport.h"
#include "export/ExportWarnings.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/PlainStrikeScan.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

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

    EXPECT_TRUE(test::FinishesInTime([&] {
        FrameCanvas canvas;
        test::PlotStrikesPlainly(settings, frameTime, canvas);
        return CanvasIsClear(canvas);
    }));
    EXPECT_TRUE(test::FinishesInTime([&] {
        FrameCanvas canvas;
        StrikeArchive archive(data.Path());
        test::PlotArchiveStrikes(archive, frameTime, settings.persistenceMinutes, settings.zoom,
                                 canvas);
        return CanvasIsClear(canvas);
    }));
}

// Checked before the export, and named; looked at without opening it.
TEST(SpecialFiles, ADailyFileThatIsANamedPipeIsWarnedAboutWithoutBlocking) {
    test::TempDir data;
    const ExportSettings settings = test::MinuteFrames(data.Path(), 3);
    const std::string pipe = data.File("061500.dat");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    EXPECT_TRUE(test::FinishesInTime([&] {
        const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
        return warnings.size() == 1 &&
               warnings[0].text == "The daily file \"" + pipe +
                                       "\" is a named pipe, not a file: it is not read, and the "
                                       "animation shows no strike of that day.";
    }));
}

TEST(SpecialFiles, AMapThatIsANamedPipeWithoutWriterIsRefusedWithItsMessage) {
    test::TempDir folder;
    ExportSettings settings;
    settings.mapFile[0] = folder.File("map.bmp");
    ASSERT_EQ(mkfifo(settings.mapFile[0].c_str(), 0600), 0);

    EXPECT_TRUE(test::FinishesInTime([&] {
        FrameCanvas canvas;
        SilentProgress progress;
        test::RecordingMessages messages;
        const bool imported = LoadBackgroundMap(settings, canvas, progress, messages).has_value();
        return !imported && messages.texts.size() == 1 && CanvasIsClear(canvas);
    }));
}

}  // namespace
}  // namespace glint
