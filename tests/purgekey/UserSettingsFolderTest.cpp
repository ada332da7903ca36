// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "keystore/UserSettings.h"
#include "purgekey/PurgeSettings.h"
#include "tests/purgekey/PurgekeyTexts.h"
#include "tests/support/ConfigHome.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Runs PurgeSettings on the store from OpenUserSettingsStore while ScopedConfigHome points the
// configuration folder into a temporary directory. AnsweringYes agrees to each question and
// records questions and messages, dropping the icon. The tests compare these records, and in some
// cases what is left in the folder.
class AnsweringYes : public Prompter {
public:
    bool AskYesNo(const std::string& question) override {
        asked.push_back(question);
        return true;
    }
    void Tell(const std::string& text, PromptIcon) override { told.push_back(text); }
    std::vector<std::string> asked;
    std::vector<std::string> told;
};

// Where the key is the file in the user's configuration folder.
class PurgekeyConfigFolder : public ::testing::Test {
protected:
    // As a fixture member it outlives the ScopedConfigHome objects in the test bodies, whose paths
    // lie inside it.
    test::TempDir dir;
};

TEST_F(PurgekeyConfigFolder, MissingFolderIsCreatedAndNothingIsFound) {
    test::ScopedConfigHome missing(dir.File("fresh"));
    AnsweringYes prompter;
    PurgeSettings(prompter, *OpenUserSettingsStore());
    // The folder is made on the way, but neither a settings file nor a lock file may stay in it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("fresh")));
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("fresh")));
    EXPECT_EQ(prompter.told, std::vector<std::string>{test::PurgeNotPossible});
}

// Here the settings are a file, and the question names it rather than registry entries.
TEST_F(PurgekeyConfigFolder, TheQuestionNamesTheSettingsFile) {
    test::ScopedConfigHome home(dir.File("config"));
    AnsweringYes prompter;
    PurgeSettings(prompter, *OpenUserSettingsStore());
    EXPECT_EQ(prompter.asked,
              std::vector<std::string>{"This program will remove the settings file created and "
                                       "used by Glintreel for Tempestra data:\n" +
                                       dir.File("config") +
                                       "/Glintreel_tpdata.json\nDo you wish to continue?"});
}

TEST_F(PurgekeyConfigFolder, RemovesTheSettingsFileAndLeavesNoLockFile) {
    test::ScopedConfigHome home(dir.File("config"));
    std::filesystem::create_directories(dir.File("config"));
    test::WriteFileBytes(dir.File("config/Glintreel_tpdata.json"), "{\"PB\": 7}\n");
    // Planted so that the purge also meets a lock file that was there before it; the empty folder
    // at the end shows that both files are gone.
    test::WriteFileBytes(dir.File("config/Glintreel_tpdata.json.lock"), "");
    AnsweringYes prompter;
    PurgeSettings(prompter, *OpenUserSettingsStore());
    EXPECT_EQ(prompter.told, std::vector<std::string>{"Entries removed successfully."});
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("config")));
}

TEST_F(PurgekeyConfigFolder, FolderThatCannotBeMadeIsAnAccessError) {
    // A regular file stands where a parent folder is needed, so plain-file/config cannot be
    // created whatever rights the user has.
    test::WriteFileBytes(dir.File("plain-file"), "x");
    test::ScopedConfigHome blocked(dir.File("plain-file/config"));
    AnsweringYes prompter;
    PurgeSettings(prompter, *OpenUserSettingsStore());
    EXPECT_EQ(prompter.told, std::vector<std::string>{test::PurgeAccessError});
}

}  // namespace
}  // namespace glint
