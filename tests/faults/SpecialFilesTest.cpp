// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// The tests put named pipes, a device link, a folder and unreadable files where a regular file is
// expected, and check that each is skipped or refused with a message. Opening a pipe that has no
// writer blocks, so those attempts run inside FinishesInTime, whose child process is ended by an
// alarm. Memory changed in that child is lost to the parent, so each check is made within the
// lambda and comes back as its result. CanvasIsClear serves as proof that nothing was drawn: each
// pixel must still be 0.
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
    // The same pipe is tried again through StrikeArchive, since the plain scan above is a separate
    // way of reading daily files.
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
    // The name has to match the day of the exported frames, or the check would not come across the
    // pipe at all.
    const std::string pipe = data.File("061500.dat");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    EXPECT_TRUE(test::FinishesInTime([&] {
        const std::vector<ExportWarning> warnings = CheckExportSettings(settings);
        // The size is tested first, so the element is read only when there is one.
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
        const Expected<std::optional<Palette>> map = LoadBackgroundMap(settings, canvas, progress);
        // A refused map must also leave the canvas untouched, so the failure cannot show up as a
        // partly drawn background.
        return !map.Ok() && !map.Message().empty() && CanvasIsClear(canvas);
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
        // Clears what the previous case left. This removes the link itself and not /dev/zero,
        // removes the folder because it is empty, and does nothing in the first round, when the
        // path does not exist yet.
        std::filesystem::remove(path);
        c.make();
        EXPECT_TRUE(test::FinishesInTime([&] {
            JsonFileKeyStore store(path);
            const Expected<OpenedKey> opened = store.OpenKey();
            return !opened.Ok() &&
                   opened.Message().find("it is not a regular file") != std::string::npos;
        }));
        EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
        // No copy may be attempted either: reading /dev/zero to its end would never finish.
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    }
}

// Daily files the user may not read (mode 000, another owner) are named like the other files
// that give no strike, even when no file of the period can be read; checked as a user without
// root's rights, whom no mode stops.
TEST(SpecialFiles, DailyFilesTheUserMayNotReadAreNamedAmongThoseThatGiveNoStrike) {
    constexpr uid_t Nobody = 65534;
    test::TempDir dir;
    std::filesystem::create_directories(dir.File("2001"));
    ExportSettings settings;
    settings.dataDirectory = dir.Path() + YearFolderMarker;
    // The period runs from 1 March to noon on 8 March, so it touches eight days, one for each file
    // made below.
    settings.endTime = COleDateTime(2001, 3, 8, 12, 0, 0);
    settings.startTime = COleDateTime(2001, 3, 1, 0, 0, 0);
    std::vector<std::string> days;
    for (int day = 1; day <= 8; ++day) {
        days.push_back(DailyFilePath(settings.dataDirectory, COleDateTime(2001, 3, day, 0, 0, 0)));
        test::WriteFileBytes(days.back(), test::DailyFileBytes({{100, 5, 5}}));
        ASSERT_EQ(chmod(days.back().c_str(), 0000), 0);
    }
    // The folders must stay open to other users. Otherwise the child, after changing its user,
    // would be stopped at the folder and not by the mode of the files.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.File("2001").c_str(), 0755), 0);
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. A test run by an ordinary user skips this, as mode 000 stops the owner too.
        if (getuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
            _exit(1);
        }
        std::string texts;
        for (const ExportWarning& warning : CheckExportSettings(settings)) {
            texts += warning.text + "\n";
        }
        // A failed or short write needs no handling here: the parent would receive other text than
        // expected, and the final comparison would fail.
        [[maybe_unused]] const ssize_t sent = write(results[1], texts.data(), texts.size());
        _exit(0);
    }
    // The parent has to close its own writing end, or the loop below would never see the end of
    // the data and would wait for ever.
    close(results[1]);
    std::string texts;
    char chunk[4096];
    for (ssize_t got; (got = read(results[0], chunk, sizeof chunk)) > 0;) {
        texts.append(chunk, static_cast<size_t>(got));
    }
    close(results[0]);
    int status = 0;
    // The wait comes after the pipe is drained, so the child cannot be stuck writing to a full
    // pipe while the parent waits for it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string expected;
    // Five of the eight files are named one by one in date order, and the remaining 8 - 5 = 3 are
    // only counted in the closing sentence.
    for (size_t i = 0; i < 5; ++i) {
        expected += "The daily file \"" + days[i] +
                    "\" cannot be opened for reading (no permission): the animation shows no "
                    "strike of that day.\n";
    }
    expected +=
        "3 more daily files of the period give no strike either: they are empty, cut "
        "short, unreadable or no regular files.\n";
    EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace glint
