// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/JsonFileKeyStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "keystore/UserSettings.h"
#include "settings/SettingsStore.h"
#include "tests/support/ConfigHome.h"
#include "tests/support/Recorders.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Exercises the settings store that keeps its key in one JSON file, both directly through sessions
// (open, query or set, close) and through LoadSettings and SaveSettings. The tests look at the raw
// file as well as the parsed one, because much of what they guard is text that must stay as
// written, with a ".bad" copy beside it when something cannot be used. Others run writers at once
// in threads and processes, and follow the ".lock" file that keeps them apart. The last group
// checks where the file lives and what happens when its folder cannot be used.
constexpr const char* RegistryFailure = "An error occured while accessing registry...";
// The expected number of members is computed from this too, so both writers must run exactly this
// many rounds.
constexpr int SavingRounds = 40;
// Long enough for a thread to reach a blocking call; a slow machine can only hide a fault.
constexpr int SettleMs = 300;

// Parsing throws on text that is not JSON, so a damaged file fails the test that reads it here.
nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(test::ReadFileText(path));
}

// Members are initialized in the order they are declared, so the folder must come before the path
// built from it. No file exists at the path until a test or a session makes one.
class JsonFileKey : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.File("Glintreel_tpdata.json");
    test::RecordingMessages messages;
};

TEST_F(JsonFileKey, StoresTextsAsStringsAndNumbersAsIntegersPrettyPrinted) {
    JsonFileKeyStore store(path);
    ASSERT_TRUE(store.OpenKey().Ok());
    ASSERT_TRUE(store.SetTextValue("XN", "C:\\out \"quoted\".gif").Ok());
    ASSERT_TRUE(store.SetNumberValue("IT", -1).Ok());
    ASSERT_TRUE(store.SetNumberValue("PB", 100).Ok());
    ASSERT_TRUE(store.CloseKey().Ok());

    const std::string text = test::ReadFileText(path);
    // The line break and the four spaces are looked for in the raw text, since a parsed value no
    // longer shows how it was laid out.
    EXPECT_NE(text.find("\n    \"IT\": -1"), std::string::npos) << text;
    const auto key = ReadJson(path);
    EXPECT_EQ(key["XN"], "C:\\out \"quoted\".gif");
    EXPECT_TRUE(key["IT"].is_number_integer());
    EXPECT_EQ(key["IT"], -1);
    EXPECT_EQ(key["PB"], 100);
}

// Opening and closing without setting a value must still leave a file, holding an empty object.
TEST_F(JsonFileKey, OpeningCreatesTheKeyEvenWithoutValues) {
    JsonFileKeyStore store(path);
    ASSERT_TRUE(store.OpenKey().Ok());
    ASSERT_TRUE(store.CloseKey().Ok());
    EXPECT_EQ(ReadJson(path), nlohmann::json::object());
}

// A value of another kind is the user's: a plain load warns of it each time, keeps a copy of
// the file and writes nothing over it; the other values are read.
TEST_F(JsonFileKey, MembersOfTheWrongKindKeepTheirDefaultAndStayAsWrittenWithACopy) {
    const std::pair<const char*, const char*> cases[] = {
        {"true", "boolean"},
        {"100.5", "fraction"},
        {"100.0", "integer written as a fraction"},
        {"1e20", "exponent"},
        {"2147483648", "one past the largest 32-bit number"},
        {"-2147483649", "one below the smallest 32-bit number"},
        {"4294967295", "unsigned form of -1"},
        {"[100]", "array"},
        {"null", "null"},
        {"{\"v\": 100}", "object"},
        {"\"fast\"", "a word"},
    };
    for (const auto& [member, what] : cases) {
        SCOPED_TRACE(what);
        const std::string content = std::string("{\"PB\": ") + member + ", \"PL\": 2147483647}";
        test::WriteFileBytes(path, content);
        // The copy of the case before is removed, so the one found below was made by this load.
        std::filesystem::remove(path + ".bad");
        ExportSettings settings;
        JsonFileKeyStore store(path);
        test::RecordingMessages loadMessages;
        LoadSettings(settings, store, loadMessages);
        EXPECT_EQ(settings.frameDelay, 100);
        // The second member is the largest 32-bit number and must be read, while 2147483648 is
        // refused in one of the cases: the limit lies exactly between them, and one bad member
        // does not spoil its neighbour.
        EXPECT_EQ(settings.lastFrameDelay, 2147483647);
        ASSERT_EQ(loadMessages.texts.size(), 1u);
        EXPECT_EQ(loadMessages.texts[0],
                  "The stored settings PB have a type or a length this program cannot use, so "
                  "their built-in values are used; the stored values stay as they are until "
                  "settings are saved. A copy of them is kept as " +
                      path + ".bad.");
        EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
        EXPECT_EQ(test::ReadFileText(path), content) << "nothing is written while it is there";

        // An explicit save is what may replace the odd value. The copy must outlive it, as it is
        // then the only place where the user's text remains.
        test::ShowFailure(SaveSettings(settings, store), messages);
        EXPECT_EQ(ReadJson(path)["PB"], 100);
        EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
    }
    // This recorder got only the failures of the saves; the warnings of the loads went to
    // loadMessages.
    EXPECT_TRUE(messages.texts.empty());
}

// A name given twice has no one value: neither is taken, both stay until a save.
TEST_F(JsonFileKey, ANameGivenTwiceIsAValueOfAnotherKind) {
    const std::string content = "{\"RT\": 15, \"RT\": 20}";
    test::WriteFileBytes(path, content);
    ExportSettings settings;
    JsonFileKeyStore store(path);
    LoadSettings(settings, store, messages);
    // The result is the built-in 60, neither the first value 15 nor the last value 20.
    EXPECT_EQ(settings.rateMinutesPerSecond, 60);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("settings RT have"), std::string::npos);
    EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
    EXPECT_EQ(test::ReadFileText(path), content);

    settings.rateMinutesPerSecond = 30;
    test::ShowFailure(SaveSettings(settings, store), messages);
    const std::string saved = test::ReadFileText(path);
    // The raw text is searched because a parsed object holds one value per name and would hide a
    // second "RT" left in the file.
    EXPECT_EQ(saved.find("\"RT\": 15"), std::string::npos) << saved;
    EXPECT_EQ(ReadJson(path)["RT"], 30);
}

// Nesting and size are bounded: beyond the bounds the file is damage, copied aside whole and
// never rewritten; within them, what the program does not know is written back as it was.
TEST_F(JsonFileKey, DeepOrLargeFilesAreDamageAndKeptWhole) {
    // A depth of 2 gives {"a":{"a":1}}; the number inside adds no level of its own.
    const auto NestedObject = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "{\"a\":";
        }
        text += "1";
        text += std::string(static_cast<size_t>(depth), '}');
        return text;
    };
    // The file's own object counts as a level, so NestedObject(64) inside it makes 65, one more
    // than allowed. The text of 1024 * 1024 characters reaches the size limit by itself, and the
    // rest of the file takes it past.
    const struct {
        const char* what;
        std::string content;
        const char* reason;
    } cases[] = {
        {"10,000 levels deep", "{\"RT\": 15, \"x\": " + NestedObject(10000) + "}",
         "it nests values deeper than 64 levels"},
        {"65 levels deep", "{\"RT\": 15, \"x\": " + NestedObject(64) + "}",
         "it nests values deeper than 64 levels"},
        {"larger than 1 MiB", "{\"RT\": 15, \"CM\": \"" + std::string(1024 * 1024, 'c') + "\"}",
         "it is larger than 1024 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFileBytes(path, c.content);
        std::filesystem::remove(path + ".bad");
        ExportSettings settings;
        JsonFileKeyStore store(path);
        messages.texts.clear();
        LoadSettings(settings, store, messages);
        // The member "RT" is well formed in each case, yet the default 60 is expected: nothing is
        // taken from a file that is out of bounds.
        EXPECT_EQ(settings.rateMinutesPerSecond, 60);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find(c.reason), std::string::npos) << messages.texts[0];
        EXPECT_EQ(test::ReadFileText(path), c.content);
        EXPECT_EQ(test::ReadFileText(path + ".bad"), c.content);
        test::ShowFailure(SaveSettings(settings, store), messages);
        // The save starts afresh and carries nothing over from the damaged file, so the result is
        // small even after the case of more than 1 MiB. The whole old content is then found only
        // in the copy.
        EXPECT_LT(std::filesystem::file_size(path), 4096u);
        EXPECT_EQ(test::ReadFileText(path + ".bad"), c.content);
    }
}

TEST_F(JsonFileKey, MembersWithinTheBoundsAreWrittenBackByteForByte) {
    // 64 levels with the file's own object: each step is an object and an array.
    std::string nested = "[";
    // The count is 1 for the file's object, 1 for the outer array and 31 * 2 for the steps, which
    // is 64, the deepest nesting still accepted.
    for (int i = 0; i < 31; ++i) {
        // The odd spacing and the trailing zero of 1.50 would be lost if the value were parsed and
        // printed again, so they show whether the bytes themselves were kept.
        nested += "{\"a\" : [ 1.50 ,";
    }
    nested += "2e3";
    for (int i = 0; i < 31; ++i) {
        nested += "]}";
    }
    nested += "]";
    const std::string members[] = {nested, "\"\\u00e9t\\u00e9\"", "1.0e+20", "true"};
    std::string content = "{\"PB\": 5";
    for (size_t i = 0; i < std::size(members); ++i) {
        // No space follows the colon here, but one is expected in the saved file: the layout
        // between members is the store's, the text of each value is the file's.
        content += ", \"other" + std::to_string(i) + "\":" + members[i];
    }
    test::WriteFileBytes(path, content + "}");
    JsonFileKeyStore store(path);
    test::ShowFailure(SaveSettings(ExportSettings{}, store), messages);
    const std::string saved = test::ReadFileText(path);
    for (size_t i = 0; i < std::size(members); ++i) {
        EXPECT_NE(saved.find("\"other" + std::to_string(i) + "\": " + members[i]),
                  std::string::npos)
            << saved;
    }
    EXPECT_EQ(ReadJson(path)["PB"], 100);
}

TEST_F(JsonFileKey, AnUnreadableFileOpensEmptyWithItsDamageNamedAndStaysUntouched) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"PB\": 7,", "cut short"},
        {"[1, 2, 3]", "not an object"},
        {"\"PB\"", "a lone string"},
        {"PB=7\n", "another format"},
    };
    for (const auto& [content, what] : cases) {
        SCOPED_TRACE(what);
        test::WriteFileBytes(path, content);
        std::filesystem::remove(path + ".bad");
        JsonFileKeyStore store(path);
        const Expected<OpenedKey> opened = store.OpenKey();
        ASSERT_TRUE(opened.Ok());
        std::array<uint8_t, 4> buffer{};
        // Nothing is salvaged from a damaged file, not even the 7 that can still be made out in
        // the first case.
        EXPECT_FALSE(store.QueryValue("PB", buffer.data(), buffer.size()));
        EXPECT_NE(opened->damage.find("kept as " + path + ".bad;"), std::string::npos)
            << opened->damage;
        // No value was set in this session, so closing it must succeed without writing over the
        // damaged file.
        EXPECT_TRUE(store.CloseKey().Ok());
        EXPECT_EQ(test::ReadFileText(path), content);
        EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
    }
}

TEST_F(JsonFileKey, EmptyFileIsAnEmptyKeyWithoutABadCopy) {
    test::WriteFileBytes(path, "");
    ExportSettings settings;
    JsonFileKeyStore store(path);
    LoadSettings(settings, store, messages);
    // The load itself wrote the file: a key without values is filled with the built-in ones, and
    // no file is set aside because an empty one is not damage.
    EXPECT_EQ(ReadJson(path).size(), 37u);  // 31 values, 3 of the extras, 3 of the site
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

TEST_F(JsonFileKey, MembersItDoesNotKnowAreKept) {
    test::WriteFileBytes(path, R"({"XX": "someone else's", "PB": 5})");
    JsonFileKeyStore store(path);
    test::ShowFailure(SaveSettings(ExportSettings{}, store), messages);
    const auto key = ReadJson(path);
    EXPECT_EQ(key["XX"], "someone else's");
    EXPECT_EQ(key["PB"], 100);
}

// The first session opens before the second one writes, so what it read at its start is out of
// date when it closes. If it wrote that back whole, the 7 stored in between would be lost.
TEST_F(JsonFileKey, SessionWritesOnlyWhatItSetOverAnotherSessionsChanges) {
    JsonFileKeyStore first(path);
    JsonFileKeyStore second(path);
    ASSERT_TRUE(first.OpenKey().Ok());
    ASSERT_TRUE(second.OpenKey().Ok());
    ASSERT_TRUE(second.SetNumberValue("PB", 7).Ok());
    ASSERT_TRUE(second.CloseKey().Ok());
    ASSERT_TRUE(first.SetNumberValue("PL", 9).Ok());
    ASSERT_TRUE(first.CloseKey().Ok());

    const auto key = ReadJson(path);
    EXPECT_EQ(key["PB"], 7);
    EXPECT_EQ(key["PL"], 9);
}

// Each round saves the whole record and then, in a session of its own, one value that only
// this writer sets: every one of those must survive the other writer's sessions.
void SaveRounds(const std::string& path, const std::string& writer,
                test::RecordingMessages& messages) {
    ExportSettings settings;
    settings.commentText = std::string(200, writer[0]);
    for (int round = 0; round < SavingRounds; ++round) {
        JsonFileKeyStore whole(path);
        test::ShowFailure(SaveSettings(settings, whole), messages);
        JsonFileKeyStore own(path);
        // The first step that fails leaves its status in place and skips the rest, so at most one
        // message is recorded for each of these sessions.
        Status status = own.OpenKey().Error();
        if (status.Ok()) {
            status = own.SetNumberValue(writer + std::to_string(round), round);
        }
        if (status.Ok()) {
            status = own.CloseKey();
        }
        if (!status.Ok()) {
            messages.ShowMessage(status.Message(), MessageKind::Warning);
        }
    }
}

void ExpectEveryRoundKept(const std::string& path, std::initializer_list<const char*> writers) {
    const auto key = ReadJson(path);
    // Two writers give 34 + 2 * 40 = 114 members. The 34 are the 31 values and the 3 extras that
    // both writers save under the same names.
    EXPECT_EQ(key.size(), 34u + writers.size() * SavingRounds);  // with the 3 extras
    for (const std::string writer : writers) {
        for (int round = 0; round < SavingRounds; ++round) {
            // Rounds start at 0, so the fallback -1 cannot be mistaken for a stored round and a
            // lost member fails the comparison.
            EXPECT_EQ(key.value(writer + std::to_string(round), -1), round) << writer << round;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

// Each thread has a recorder of its own, so the file at the path is what the two contend for. The
// recorders are read only after both joins.
TEST_F(JsonFileKey, ThreadsSavingAtOnceLoseNothing) {
    test::RecordingMessages otherMessages;
    std::thread one(SaveRounds, path, "A", std::ref(messages));
    std::thread two(SaveRounds, path, "B", std::ref(otherMessages));
    one.join();
    two.join();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(otherMessages.texts.empty());
    ExpectEveryRoundKept(path, {"A", "B"});
}

TEST_F(JsonFileKey, ProcessesSavingAtOnceLoseNothing) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SaveRounds(path, "C", messages);
        // The child reports through its exit status and skips destructors, as the fixture's folder
        // is still in use by the parent.
        _exit(messages.texts.empty() ? 0 : 1);
    }
    // The parent saves while the child does and waits for it only afterwards; waiting first would
    // leave nothing to contend for.
    SaveRounds(path, "P", messages);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(messages.texts.empty());
    ExpectEveryRoundKept(path, {"C", "P"});
}

TEST_F(JsonFileKey, CloseReportsAFileItCannotReplace) {
    JsonFileKeyStore store(path);
    ASSERT_TRUE(store.OpenKey().Ok());
    ASSERT_TRUE(store.SetNumberValue("PB", 1).Ok());
    // A file cannot be renamed over a folder, so the session opens and sets its value normally and
    // the fault appears only at the close. That is why the status of CloseKey must be checked.
    std::filesystem::create_directory(path);  // something in the way of the rename
    const Status closed = store.CloseKey();
    EXPECT_FALSE(closed.Ok());
    EXPECT_NE(closed.Message().find(path), std::string::npos) << closed.Message();

    JsonFileKeyStore saver(path);
    test::ShowFailure(SaveSettings(ExportSettings{}, saver), messages);
    // A failed save gives one message, with the general text on its first line and the path
    // somewhere in the whole text.
    ASSERT_EQ(messages.FirstLines(), std::vector<std::string>{RegistryFailure});
    EXPECT_NE(messages.texts[0].find(path), std::string::npos) << messages.texts[0];
}

TEST_F(JsonFileKey, DeletingRemovesTheFileAndItsLockThenIsNotPossible) {
    JsonFileKeyStore store(path);
    test::ShowFailure(SaveSettings(ExportSettings{}, store), messages);
    test::WriteFileBytes(path + ".lock", "");  // as an earlier session may have left it
    EXPECT_EQ(store.DeleteKey(), DeleteOutcome::Removed);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
    // With the file gone there is nothing to delete, which is an outcome of its own and not an
    // access error. The attempt must not leave a new lock file behind either.
    EXPECT_EQ(store.DeleteKey(), DeleteOutcome::NotPossible);
    EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
}

TEST_F(JsonFileKey, ASessionRemovesTheLockFileItMadeButKeepsAnotherOne) {
    test::WriteFileBytes(path, "{\"PB\": 7}\n");
    // The case without a lock file comes first, since the one planted in the second round is meant
    // to stay.
    for (const bool lockFileBefore : {false, true}) {
        SCOPED_TRACE(lockFileBefore ? "lock file there before" : "no lock file before");
        if (lockFileBefore) {
            test::WriteFileBytes(path + ".lock", "");
        }
        JsonFileKeyStore reader(path);
        ExportSettings settings;
        LoadSettings(settings, reader, messages);
        EXPECT_EQ(settings.frameDelay, 7);
        EXPECT_EQ(std::filesystem::exists(path + ".lock"), lockFileBefore);
    }
    // The lock file planted in the loop is removed so that the save starts without one, as the
    // first load did.
    std::filesystem::remove(path + ".lock");
    JsonFileKeyStore saver(path);
    test::ShowFailure(SaveSettings(ExportSettings{}, saver), messages);
    EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
    EXPECT_TRUE(messages.texts.empty());
}

// A program that removes the lock file does so while holding its lock; one that waited on the
// removed file must not take that for the lock, but lock the file now at the path.
TEST_F(JsonFileKey, ASessionThatLockedARemovedLockFileLocksTheNewOneInstead) {
    const std::string lockPath = path + ".lock";
    const int removed = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(removed, 0);
    // A lock taken with flock belongs to the open file, not to the process, so a thread of this
    // same process that opens the path anew has to wait for it.
    ASSERT_EQ(flock(removed, LOCK_EX), 0);
    std::thread saver([this] {
        JsonFileKeyStore store(path);
        test::ShowFailure(SaveSettings(ExportSettings{}, store), messages);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(SettleMs));  // the saver waits
    ASSERT_EQ(::unlink(lockPath.c_str()), 0);
    // O_EXCL makes the open fail if something is already at the path, so this is certain to be a
    // new file and not the one the saver waits on.
    const int current = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(current, 0);
    // The new file is locked before the old one is released. In the other order the saver could
    // lock the new file first and write rightfully, and the check below would prove nothing.
    ASSERT_EQ(flock(current, LOCK_EX), 0);
    ::close(removed);  // the saver gets the lock of a file that is gone
    std::this_thread::sleep_for(std::chrono::milliseconds(SettleMs));
    EXPECT_FALSE(std::filesystem::exists(path)) << "written without holding the lock";
    ::close(current);
    // The saver can finish only once the second lock is released. The join also makes its messages
    // readable here.
    saver.join();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(messages.texts.empty());
}

class UserSettings : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingMessages messages;
};

TEST_F(UserSettings, FileLivesInTheConfigurationFolder) {
    {
        // The folder set here holds only to the end of the inner block, so the second half of the
        // test starts from the former environment.
        test::ScopedConfigHome home(dir.Path());
        EXPECT_EQ(UserSettingsPath(), dir.Path() + "/Glintreel_tpdata.json");
    }
    // An empty setting counts as none, and the path then falls back to ".config" under HOME.
    test::ScopedConfigHome emptyHome("");
    const char* home = getenv("HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> previousHome =
        home != nullptr ? std::optional<std::string>(home) : std::nullopt;
    setenv("HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(UserSettingsPath(), dir.Path() + "/.config/Glintreel_tpdata.json");
    if (previousHome) {
        setenv("HOME", previousHome->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

TEST_F(UserSettings, MissingConfigurationFolderIsCreated) {
    test::ScopedConfigHome home(dir.File("not/yet/there"));
    ExportSettings settings;
    LoadSettings(settings, *OpenUserSettingsStore(), messages);
    EXPECT_TRUE(messages.texts.empty());
    // The load both creates the three nested folders and fills the new file with its 37 values.
    EXPECT_EQ(ReadJson(dir.File("not/yet/there/Glintreel_tpdata.json")).size(), 37u);
}

TEST_F(UserSettings, ConfigurationFolderThatCannotExistGivesTheMessageAndDefaults) {
    // A folder under a regular file cannot be made, not even by root.
    test::WriteFileBytes(dir.File("plain-file"), "x");
    test::ScopedConfigHome home(dir.File("plain-file/config"));
    ExportSettings settings;
    settings.frameDelay = 100;
    LoadSettings(settings, *OpenUserSettingsStore(), messages);
    EXPECT_EQ(settings.frameDelay, 100);
    test::ShowFailure(SaveSettings(settings, *OpenUserSettingsStore()), messages);
    // One message comes from the load and one from the save; the settings in memory stay usable in
    // between.
    EXPECT_EQ(messages.FirstLines(), (std::vector<std::string>{RegistryFailure, RegistryFailure}));
    // This differs from deleting a file that is simply not there: the folder itself cannot be
    // reached, so the outcome is an error.
    EXPECT_EQ(OpenUserSettingsStore()->DeleteKey(), DeleteOutcome::AccessError);
}

TEST_F(UserSettings, ReadOnlyConfigurationFolderGivesTheMessage) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    test::ScopedConfigHome home(dir.Path());
    // Mode 0500 lets the owner list and enter the folder but not create a file in it.
    chmod(dir.Path().c_str(), 0500);
    ExportSettings settings;
    LoadSettings(settings, *OpenUserSettingsStore(), messages);
    // Write permission is given back before the check, so that the folder's contents can be
    // removed at the end.
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(messages.FirstLines(), std::vector<std::string>{RegistryFailure});
}

}  // namespace
}  // namespace glint
