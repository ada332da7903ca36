// SPDX-License-Identifier: GPL-3.0-or-later
// Outputs that are symbolic links, or have permissions of their own: the file behind the link
// is replaced and keeps its permissions, and the link stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "keystore/JsonFileKeyStore.h"
#include "settings/SettingsStore.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// Both tests put a symbolic link in one folder and its target in a sibling folder, write through
// the link, and then inspect the two sides separately. One writes by an export, the other by
// saving settings. This helper follows links, as stat does, and returns the nine permission bits.
// It gives 0 when the file cannot be reached, so a missing target fails the comparison with 0640
// or 0600.
mode_t PermissionsOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// www/lightning.gif -> ../srv/real.gif, as a web root often links to where the file is made.
TEST(LinkedOutputs, AnExportThroughALinkReplacesTheFileBehindItAndKeepsItsPermissions) {
    test::TempDir dir;
    fs::create_directories(dir.File("www"));
    fs::create_directories(dir.File("srv"));
    // A relative target is resolved from the link's own folder, not from the working directory:
    // `../srv/real.gif` seen from `www` is the file in `srv`.
    fs::create_symlink("../srv/real.gif", dir.File("www/lightning.gif"));
    test::WriteFileBytes(dir.File("srv/real.gif"), "stale");
    // 0640 differs from the 0644 that a new file commonly gets, so a replacement that did not take
    // over the old mode would be noticed.
    ASSERT_EQ(chmod(dir.File("srv/real.gif").c_str(), 0640), 0);

    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    const ExportResult result =
        test::ExportToPath(test::MinuteFrames(dir.File("data"), 3), dir.File("www/lightning.gif"),
                           canvas, progress, messages);
    ASSERT_EQ(result.outcome, ExportOutcome::Written) << result.detail;

    EXPECT_TRUE(fs::is_symlink(dir.File("www/lightning.gif")));
    // The stored text of the link is compared, so a link rewritten as an absolute path would fail
    // even if it led to the same file.
    EXPECT_EQ(fs::read_symlink(dir.File("www/lightning.gif")), fs::path("../srv/real.gif"));
    // The old content "stale" is no GIF, so three decoded frames prove that the new animation
    // reached the target.
    const test::DecodedGif gif = test::DecodeGif(test::ReadFileBytes(dir.File("srv/real.gif")));
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(PermissionsOf(dir.File("srv/real.gif")), 0640u);
    // Both folders are listed because a leftover partial file could lie beside the link or beside
    // its target.
    EXPECT_EQ(test::FolderEntries(dir.File("www")), std::vector<std::string>{"lightning.gif"});
    EXPECT_EQ(test::FolderEntries(dir.File("srv")), std::vector<std::string>{"real.gif"});
}

// A settings file kept with one's dotfiles and linked into the configuration folder.
TEST(LinkedOutputs, SavedSettingsGoThroughALinkedSettingsFile) {
    test::TempDir dir;
    fs::create_directories(dir.File("config"));
    fs::create_directories(dir.File("dotfiles"));
    const std::string settingsFile = dir.File("config/Glintreel_tpdata.json");
    fs::create_symlink("../dotfiles/glintreel.json", settingsFile);
    test::WriteFileBytes(dir.File("dotfiles/glintreel.json"), "{\n    \"RT\": 15\n}\n");
    ASSERT_EQ(chmod(dir.File("dotfiles/glintreel.json").c_str(), 0600), 0);

    ExportSettings settings;
    // The linked file holds 15, so finding 42 in it afterwards shows that the save went through to
    // the target.
    settings.rateMinutesPerSecond = 42;
    JsonFileKeyStore store(settingsFile);
    test::RecordingMessages messages;
    test::ShowFailure(SaveSettings(settings, store), messages);
    EXPECT_EQ(messages.texts, std::vector<std::string>{});

    EXPECT_TRUE(fs::is_symlink(settingsFile));
    // The match is on raw text, so it depends on the single space after the colon in the written
    // JSON.
    EXPECT_NE(test::ReadFileText(dir.File("dotfiles/glintreel.json")).find("\"RT\": 42"),
              std::string::npos)
        << test::ReadFileText(dir.File("dotfiles/glintreel.json"));
    EXPECT_EQ(PermissionsOf(dir.File("dotfiles/glintreel.json")), 0600u);
    EXPECT_EQ(test::FolderEntries(dir.File("dotfiles")),
              std::vector<std::string>{"glintreel.json"});
}

}  // namespace
}  // namespace glint
