// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "archive/DailyFilePath.h"
#include "archive/StrikeArchive.h"
#include "drawing/MapImport.h"
#include "export/ExportWarnings.h"
#include "keystore/JsonFileKeyStore.h"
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

// A pipe would block the reading for ever and a device never end: neither is read, and the
// lock file goes again.
TEST(SpecialFiles, ASettingsFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
    test::TempDir config;
    const std::string path = config.File("Glintreel_tpdata.json");
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a named pipe", [&path] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&path] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a folder", [&path] { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        c.make();
        EXPECT_TRUE(test::FinishesInTime([&] {
            JsonFileKeyStore store(path);
            const Status opened = store.OpenKey();
            return !opened.Ok() &&
                   opened.Message().find("it is not a regular file") != std::string::npos;
        }));
        EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    }
}

}  // namespace
}  // namespace glint
