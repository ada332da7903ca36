// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgeSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsStore.h"
#include "settings/UserSettings.h"
#include "tests/settings/ConfigHome.h"
#include "tests/support/Recorders.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

constexpr const char* Question =
    "This program will remove the registry entries created and used by Glintreel for Tempestra "
    "data.\nDo you wish to continue?";
constexpr const char* Removed = "Entries removed successfully.";
constexpr const char* NotPossible =
    "Removing the entries was not possible. Maybe the entries did not exist anymore.";
constexpr const char* AccessError = "An error occured while accessing registry.";

struct Told {
    std::string text;
    PromptIcon icon;
    bool operator==(const Told&) const = default;
};

class ScriptedPrompter : public Prompter {
public:
    explicit ScriptedPrompter(bool answerYes) : answerYes(answerYes) {}
    bool AskYesNo(const std::string& question) override {
        asked.push_back(question);
        return answerYes;
    }
    void Tell(const std::string& text, PromptIcon icon) override { told.push_back({text, icon}); }

    bool answerYes;
    std::vector<std::string> asked;
    std::vector<Told> told;
};

class Purgekey : public ::testing::Test {
protected:
    void WriteSettings() {
        test::RecordingMessages messages;
        ExportSettings settings;
        settings.frameDelay = 7;
        SaveSettings(settings, *OpenUserSettingsStore(), messages);
        ASSERT_TRUE(std::filesystem::exists(UserSettingsPath()));
    }

    test::TempDir dir;
    test::ScopedConfigHome home{dir.Path()};
};

TEST_F(Purgekey, RemovesTheSettingsThenFindsNothingOnASecondRun) {
    WriteSettings();
    ScriptedPrompter first(true);
    PurgeSettings(first);
    EXPECT_EQ(first.asked, std::vector<std::string>{Question});
    EXPECT_EQ(first.told, (std::vector<Told>{{Removed, PromptIcon::None}}));
    EXPECT_FALSE(std::filesystem::exists(UserSettingsPath()));

    ScriptedPrompter second(true);
    PurgeSettings(second);
    EXPECT_EQ(second.told, (std::vector<Told>{{NotPossible, PromptIcon::Error}}));
}

TEST_F(Purgekey, AnsweringNoLeavesTheSettingsUntouchedAndSaysNothingMore) {
    WriteSettings();
    const auto before = std::filesystem::last_write_time(UserSettingsPath());
    const auto size = std::filesystem::file_size(UserSettingsPath());
    ScriptedPrompter prompter(false);
    PurgeSettings(prompter);
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.told.empty());
    EXPECT_EQ(std::filesystem::last_write_time(UserSettingsPath()), before);
    EXPECT_EQ(std::filesystem::file_size(UserSettingsPath()), size);
}

TEST_F(Purgekey, MissingConfigurationFolderIsCreatedAndNothingIsFound) {
    test::ScopedConfigHome missing(dir.File("fresh"));
    ScriptedPrompter prompter(true);
    PurgeSettings(prompter);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("fresh")));
    EXPECT_EQ(prompter.told, (std::vector<Told>{{NotPossible, PromptIcon::Error}}));
}

TEST_F(Purgekey, ConfigurationFolderThatCannotBeMadeIsAnAccessError) {
    test::WriteFileBytes(dir.File("plain-file"), "x");
    test::ScopedConfigHome blocked(dir.File("plain-file/config"));
    ScriptedPrompter prompter(true);
    PurgeSettings(prompter);
    EXPECT_EQ(prompter.told, (std::vector<Told>{{AccessError, PromptIcon::Error}}));
}

}  // namespace
}  // namespace glint
