// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "archive/DailyFilePath.h"
#include "export/ExportToFile.h"
#include "keystore/UserSettings.h"
#include "settings/SettingsStore.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/ConfigHome.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/StrikeFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace test {
namespace {

// Permissions do not stop root: tests that rely on them skip with this reason.
bool RunningAsRoot() {
    return geteuid() == 0;
}
constexpr const char* RootSkipReason = "permissions do not stop root";

}  // namespace
}  // namespace test

namespace {

constexpr int UnreachableFolderFrames = 3;
constexpr int StoredFrameDelay = 7;

struct PlainExport {
    ExportResult result;
    test::DecodedGif gif;
    std::vector<std::string> messages;
};

PlainExport ExportFrom(const std::string& dataDirectory) {
    test::TempDir output;
    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    PlainExport done;
    done.result = test::ExportToPath(test::MinuteFrames(dataDirectory, UnreachableFolderFrames),
                                     output.File("a.gif"), canvas, progress, messages);
    done.gif = test::DecodeGif(test::ReadFileBytes(output.File("a.gif")));
    done.messages = messages.texts;
    return done;
}

// The same export over an empty archive: what an unreachable archive must give.
const test::DecodedGif& WithoutStrikes() {
    static const test::DecodedGif gif = [] {
        test::TempDir empty;
        return ExportFrom(empty.Path()).gif;
    }();
    return gif;
}

void ExpectAnimationWithoutStrikes(const PlainExport& done) {
    ASSERT_EQ(done.result.outcome, ExportOutcome::Written) << done.result.detail;
    EXPECT_TRUE(done.messages.empty());
    ASSERT_TRUE(done.gif.ok) << done.gif.error;
    ASSERT_EQ(done.gif.frames.size(), WithoutStrikes().frames.size());
    for (size_t i = 0; i < done.gif.frames.size(); ++i) {
        EXPECT_EQ(done.gif.frames[i].indices, WithoutStrikes().frames[i].indices) << i;
    }
}

std::string DayFile(const std::string& folder) {
    return DailyFilePath(folder, COleDateTime(2000, 6, 15, 0, 0, 0));
}

const std::string StrikeBytes = test::DailyFileBytes({{21600, 100, -100}, {21599, -50, 20}});

// One way of making the archive unreachable: prepares `data` and gives the data directory to
// export from.
struct UnreachableArchiveCase {
    const char* name;
    bool needsPermissions;  // root reads regardless
    std::string (*prepare)(const test::TempDir& data);
};

void PrintTo(const UnreachableArchiveCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreachableArchive : public ::testing::TestWithParam<UnreachableArchiveCase> {};

TEST_P(UnreachableArchive, GivesFramesWithoutStrikes) {
    if (GetParam().needsPermissions && test::RunningAsRoot()) {
        GTEST_SKIP() << test::RootSkipReason;
    }
    test::TempDir data;
    const std::string dataDirectory = GetParam().prepare(data);
    ExpectAnimationWithoutStrikes(ExportFrom(dataDirectory));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnreachableArchive,
    ::testing::Values(
        UnreachableArchiveCase{"DataFolderWithoutReadPermission", true,
                               [](const test::TempDir& data) {
                                   test::WriteFileBytes(DayFile(data.Path()), StrikeBytes);
                                   chmod(data.Path().c_str(), 0);
                                   return data.Path();
                               }},
        UnreachableArchiveCase{"DataFolderBehindARegularFile", false,
                               [](const test::TempDir& data) {
                                   test::WriteFileBytes(data.File("plain-file"), StrikeBytes);
                                   return data.File("plain-file") + "/strikes";
                               }},
        UnreachableArchiveCase{"DailyFileThatIsAFolder", false,
                               [](const test::TempDir& data) {
                                   std::filesystem::create_directory(DayFile(data.Path()));
                                   return data.Path();
                               }},
        UnreachableArchiveCase{"DailyFileWithoutReadPermission", true,
                               [](const test::TempDir& data) {
                                   test::WriteFileBytes(DayFile(data.Path()), StrikeBytes);
                                   chmod(DayFile(data.Path()).c_str(), 0);
                                   return data.Path();
                               }}),
    [](const ::testing::TestParamInfo<UnreachableArchiveCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

struct SettingsRun {
    ExportSettings settings;
    std::vector<std::string> loadMessages;
    std::vector<std::string> saveMessages;
};

// A start and an exit of the program with the settings in `configHome`; the user changes
// the frame pause to `changedDelay` before leaving.
SettingsRun StartAndExit(const std::string& configHome, int changedDelay) {
    test::ScopedConfigHome scoped(configHome);
    SettingsRun run;
    test::RecordingMessages loadMessages;
    LoadSettings(run.settings, *OpenUserSettingsStore(), loadMessages);
    run.loadMessages = loadMessages.FirstLines();
    ExportSettings changed = run.settings;
    changed.frameDelay = changedDelay;
    test::RecordingMessages saveMessages;
    test::ShowFailure(SaveSettings(changed, *OpenUserSettingsStore()), saveMessages);
    run.saveMessages = saveMessages.FirstLines();
    return run;
}

const std::vector<std::string> RegistryFailure{"An error occured while accessing registry..."};

// One way of making the configuration folder unusable: prepares `home` and gives the folder to
// use as the configuration home.
struct UnusableConfigurationCase {
    const char* name;
    bool needsPermissions;  // root writes regardless
    std::string (*prepare)(const test::TempDir& home);
    std::vector<std::string> entriesAfter;  // what `home` holds afterwards: nothing new
};

void PrintTo(const UnusableConfigurationCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableConfiguration : public ::testing::TestWithParam<UnusableConfigurationCase> {};

TEST_P(UnusableConfiguration, TellsTheUserAtStartAndExitAndKeepsTheDefaults) {
    if (GetParam().needsPermissions && test::RunningAsRoot()) {
        GTEST_SKIP() << test::RootSkipReason;
    }
    test::TempDir home;
    const SettingsRun run = StartAndExit(GetParam().prepare(home), 50);

    EXPECT_EQ(run.loadMessages, RegistryFailure);
    EXPECT_EQ(run.saveMessages, RegistryFailure);
    EXPECT_EQ(run.settings.frameDelay, 100);
    EXPECT_EQ(run.settings.persistenceMinutes, 60);
    EXPECT_EQ(test::FolderEntries(home.Path()), GetParam().entriesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnusableConfiguration,
    ::testing::Values(UnusableConfigurationCase{"ConfigFolderBehindARegularFile",
                                                false,
                                                [](const test::TempDir& home) {
                                                    test::WriteFileBytes(home.File("plain-file"),
                                                                         "not a folder");
                                                    return home.File("plain-file") + "/config";
                                                },
                                                {"plain-file"}},
                      UnusableConfigurationCase{"ReadOnlyConfigFolder",
                                                true,
                                                [](const test::TempDir& home) {
                                                    chmod(home.Path().c_str(), S_IRUSR | S_IXUSR);
                                                    return home.Path();
                                                },
                                                {}}),
    [](const ::testing::TestParamInfo<UnusableConfigurationCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST(UnreachableConfiguration, AConfigFolderThatBecameReadOnlyKeepsTheStoredSettings) {
    if (test::RunningAsRoot()) {
        GTEST_SKIP() << test::RootSkipReason;
    }
    test::TempDir home;
    ASSERT_TRUE(StartAndExit(home.Path(), StoredFrameDelay).saveMessages.empty());
    const std::string settingsFile = home.File(std::string(SettingsKeyName) + ".json");
    const std::vector<uint8_t> stored = test::ReadFileBytes(settingsFile);
    chmod(home.Path().c_str(), S_IRUSR | S_IXUSR);

    const SettingsRun run = StartAndExit(home.Path(), 50);

    EXPECT_TRUE(run.loadMessages.empty());
    EXPECT_EQ(run.settings.frameDelay, StoredFrameDelay);
    EXPECT_EQ(run.saveMessages, RegistryFailure);
    EXPECT_EQ(test::ReadFileBytes(settingsFile), stored);
}

}  // namespace
}  // namespace glint
