// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgeSettings.h"

#include <gtest/gtest.h>

#include "tests/keystore/NativeKey.h"
#include "tests/purgekey/PurgekeyTexts.h"

namespace glint {
namespace {

// Runs PurgeSettings against the native key with a prompter that gives a fixed answer and records
// what it is asked and told. The tests compare that record with the state of the key afterwards: a
// yes removes it, a no leaves its values in place.
constexpr const char* Removed = "Entries removed successfully.";

struct Told {
    std::string text;
    PromptIcon icon;
    bool operator==(const Told&) const = default;
};

class ScriptedPrompter : public Prompter {
public:
    explicit ScriptedPrompter(bool yes) : answerYes(yes) {}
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
    // GoogleTest builds a new fixture for each test, so each one calls MakeNativeKey again.
    std::unique_ptr<test::KeyUnderTest> key = test::MakeNativeKey();
};

TEST_F(Purgekey, RemovesTheSettingsThenFindsNothingOnASecondRun) {
    key->PutNumber("PB", 7);
    ScriptedPrompter first(true);
    PurgeSettings(first, key->Session());
    EXPECT_EQ(first.asked.size(), 1u);  // its text is the platform's, tested with each
    EXPECT_EQ(first.told, (std::vector<Told>{{Removed, PromptIcon::None}}));
    EXPECT_FALSE(key->Exists());

    // The key is gone by now, so the same yes leads to the error text. A new prompter keeps the
    // first run's messages out of the comparison.
    ScriptedPrompter second(true);
    PurgeSettings(second, key->Session());
    EXPECT_EQ(second.told, (std::vector<Told>{{test::PurgeNotPossible, PromptIcon::Error}}));
}

TEST_F(Purgekey, AnsweringNoLeavesTheSettingsUntouchedAndSaysNothingMore) {
    key->PutNumber("PB", 7);
    key->PutText("XN", "storm.gif");
    ScriptedPrompter prompter(false);
    PurgeSettings(prompter, key->Session());
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.told.empty());
    EXPECT_EQ(key->ValueCount(), 2u);
    EXPECT_EQ(key->Number("PB"), 7);
    EXPECT_EQ(key->Text("XN"), "storm.gif");
}

}  // namespace
}  // namespace glint
