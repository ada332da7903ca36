// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "keystore/JsonFileKeyStore.h"
#include "settings/SettingsStore.h"
#include "tests/faults/FaultFixtures.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// The tests put damaged settings files on disk, load them through JsonFileKeyStore and
// LoadSettings, and check the message, the settings left in memory and the files in the folder.
// Damage means broken JSON, values of the wrong type, or a disk without room for a copy. Loading
// must leave the file's bytes alone, and a later SaveSettings may replace them only once a `.bad`
// copy exists. CompleteFile supplies the sound content that some tests cut or retype, and the
// names listed here are checked in messages and rewritten files.
constexpr const char* StoredNames[] = {"XN", "CM", "CH", "DD", "IT", "LR", "M1", "M2", "M3", "PB",
                                       "PL", "PS", "RT", "R1", "R2", "R3", "ZM", "UN", "SD", "SM",
                                       "SY", "SH", "SN", "SS", "ED", "EM", "EY", "EH", "EN", "ES"};

// A complete settings file whose values all differ from the defaults.
std::string CompleteFile() {
    // Each inner pair starts with a string, so nlohmann builds an object; a single entry of
    // another shape would turn the whole list into an array. The ordered type keeps this order,
    // where plain json would sort the names, and the byte positions used for cutting depend on it.
    const nlohmann::ordered_json key = {{"XN", "/tmp/storm.gif"},
                                        {"CM", "storm"},
                                        {"CH", "TRUE"},
                                        {"DD", "/data"},
                                        {"IT", 3},
                                        {"LR", "TRUE"},
                                        {"M1", "/maps/100.bmp"},
                                        {"M2", ""},
                                        {"M3", ""},
                                        {"PB", 20},
                                        {"PL", 40},
                                        {"PS", 30},
                                        {"RT", 15},
                                        {"R1", 2},
                                        {"R2", 3},
                                        {"R3", 4},
                                        {"ZM", 1},
                                        {"UN", 1},
                                        {"SD", 31},
                                        {"SM", 12},
                                        {"SY", 2000},
                                        {"SH", 23},
                                        {"SN", 50},
                                        {"SS", 0},
                                        {"ED", 1},
                                        {"EM", 1},
                                        {"EY", 2001},
                                        {"EH", 0},
                                        {"EN", 10},
                                        {"ES", 0}};
    return key.dump(4) + "\n";
}

struct DamagedCase {
    const char* name;
    std::string bytes;
};

TEST(DamagedSettingsFile, AnUnreadableFileIsReportedKeptAsACopyAndReplacedOnlyBySaving) {
    const std::string complete = CompleteFile();
    std::string garbage;
    for (int i = 0; i < 600; ++i) {
        // 151 is odd, so its multiples run through all 256 byte values before repeating, and 600
        // bytes hold each value at least twice. The first bytes are 7, 158 and 53.
        garbage += static_cast<char>((i * 151 + 7) % 256);
    }
    // The second case ends in `/tmp/sto`, inside an open string. In the fourth, 40 bytes reach
    // just past `"CM": `, so the zero byte stands between a name and its value; it is built with a
    // count because a plain "\0" literal would convert to an empty string. The last case is valid
    // JSON, but not an object.
    const DamagedCase cases[] = {
        {"truncated mid-line", complete.substr(0, complete.size() / 2)},
        {"cut inside a text", complete.substr(0, complete.find("storm.gif") + 3)},
        {"binary garbage", garbage},
        {"a zero byte inside", complete.substr(0, 40) + std::string(1, '\0') + complete.substr(40)},
        {"not an object", "[1, 2, 3]"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const std::string path = folder.File("settings.json");
        test::WriteFileBytes(path, c.bytes);

        ExportSettings settings;
        JsonFileKeyStore store(path);
        test::RecordingMessages messages;
        LoadSettings(settings, store, messages);

        ASSERT_EQ(messages.texts.size(), 1U);
        EXPECT_NE(messages.texts[0].find(path + " cannot be read"), std::string::npos)
            << messages.texts[0];
        // The semicolon belongs to the match: it shows that the copy got the plain `.bad` name and
        // not a numbered one.
        EXPECT_NE(messages.texts[0].find("kept as " + path + ".bad;"), std::string::npos)
            << messages.texts[0];
        // A file cut in half still has whole entries before the cut. Finding the defaults here
        // shows that none of them was taken over.
        EXPECT_EQ(settings.exportFile, "");
        EXPECT_EQ(settings.frameDelay, 100);
        EXPECT_EQ(settings.ringCount, (std::array<int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(settings.zoom, 0);
        EXPECT_EQ(test::ReadFileText(path), c.bytes) << "loading must not write defaults over it";
        EXPECT_EQ(test::ReadFileText(path + ".bad"), c.bytes);

        // 25 is neither the default 100 nor the 20 in the damaged file, so finding it under PB
        // later proves that the save wrote this value.
        settings.frameDelay = 25;
        // ShowFailure adds a message only for a failed status, so a count still at 1 means that
        // the save succeeded.
        test::ShowFailure(SaveSettings(settings, store), messages);
        EXPECT_EQ(messages.texts.size(), 1U);
        // With exceptions turned off, unreadable text gives a discarded value that is no object,
        // and the assertion below reports it instead of a throw.
        const auto rewritten = nlohmann::json::parse(test::ReadFileText(path), nullptr, false);
        ASSERT_TRUE(rewritten.is_object());
        for (const char* name : StoredNames) {
            EXPECT_TRUE(rewritten.contains(name)) << name;
        }
        EXPECT_EQ(rewritten["PB"], 25);
        EXPECT_EQ(test::ReadFileText(path + ".bad"), c.bytes);
        // The exact list also shows that no lock file or partial file stays behind.
        EXPECT_EQ(test::FolderEntries(folder.Path()),
                  (std::vector<std::string>{"settings.json", "settings.json.bad"}));
    }
}

TEST(DamagedSettingsFile, EveryDamageIsReportedAndNoEarlierCopyIsReplaced) {
    test::TempDir folder;
    const std::string path = folder.File("settings.json");
    // Each call uses new settings and a new store, as a fresh program start would, so nothing
    // remembered from an earlier load can suppress a report or a copy.
    const auto load = [&] {
        ExportSettings settings;
        JsonFileKeyStore store(path);
        test::RecordingMessages messages;
        LoadSettings(settings, store, messages);
        return messages.texts;
    };

    test::WriteFileBytes(path, "{\"PB\": 20,");
    EXPECT_EQ(load().size(), 1U);
    const auto again = load();  // the same damage: reported again, no second copy
    ASSERT_EQ(again.size(), 1U);
    // The text is 10 characters long, so column 11 is the place just past its end, where the
    // parser ran out of input.
    EXPECT_NE(again[0].find("line 1, column 11"), std::string::npos) << again[0];
    test::WriteFileBytes(path, "{\n  \"PB\": 20\n  \"PL\": 40\n}\n");
    const auto second = load();
    ASSERT_EQ(second.size(), 1U);
    EXPECT_NE(second[0].find("line 3, column 6"), std::string::npos) << second[0];
    // This damage differs from what `.bad` already holds, so it gets the next free name instead of
    // replacing the earlier copy.
    EXPECT_NE(second[0].find("kept as " + path + ".bad.2;"), std::string::npos) << second[0];

    EXPECT_EQ(test::ReadFileText(path + ".bad"), "{\"PB\": 20,");
    EXPECT_EQ(test::ReadFileText(path + ".bad.2"), "{\n  \"PB\": 20\n  \"PL\": 40\n}\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad.3"));
}

// A full configuration disk: no copy can be made, so the file must stay as it is, loading
// says so, and saving refuses to replace it.
TEST(DamagedSettingsFile, WithoutRoomForACopyTheFileStaysAndSavingFails) {
    test::TempDir folder;
    const std::string path = folder.File("settings.json");
    const std::string damaged = "{\"PB\": 20,";
    test::WriteFileBytes(path, damaged);

    const pid_t child = fork();
    if (child == 0) {
        // A limit of zero makes any write that would grow a file fail. It is set in a child
        // because it would otherwise hold for the rest of the test run, and SIGXFSZ is ignored
        // because its default action would kill the child before the write could return an error.
        const rlimit limit{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
            _exit(2);
        }
        ExportSettings settings;
        JsonFileKeyStore store(path);
        test::RecordingMessages messages;
        LoadSettings(settings, store, messages);
        const bool loadSaid =
            messages.texts.size() == 1 &&
            messages.texts[0].find("No copy of it could be kept") != std::string::npos &&
            messages.texts[0].find("stays as it is") != std::string::npos;
        // The save goes through the same store that failed to make a copy while loading; its
        // failure must arrive as a second message after the one from loading.
        test::ShowFailure(SaveSettings(settings, store), messages);
        const bool saveSaid = messages.texts.size() == 2 &&
                              messages.texts[1].find("Cannot keep a copy") != std::string::npos;
        // Results of the child reach the parent only through its exit status: 0 for both messages
        // seen, 1 for a wrong message, 2 for a failed setup.
        _exit(loadSaid && saveSaid ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::ReadFileText(path), damaged);
}

// Every stored value of another type than the one the program writes: nothing is read, each
// is named, the file stays byte for byte and a copy of it is kept; a save replaces it all.
TEST(DamagedSettingsFile, AFileWhoseEveryValueHasTheWrongTypeLosesNothing) {
    test::TempDir folder;
    const std::string path = folder.File("settings.json");
    auto key = nlohmann::ordered_json::parse(CompleteFile());
    // One value for each way to miss a whole number: a boolean, a fraction, a number too large for
    // 32 or 64 bits, an object and null.
    const nlohmann::ordered_json wrong[] = {true, 10.5, 1e20, nlohmann::ordered_json::object(),
                                            nullptr};
    size_t next = 0;
    for (auto& [name, value] : key.items()) {
        // Texts become the number 7, and that includes CH and LR, which are stored as "TRUE". The
        // index moves on only for numbers, so IT gets true, PB 10.5, PL 1e20, PS an object, RT
        // null, and R1 starts again with true.
        value = value.is_string() ? nlohmann::ordered_json(7) : wrong[next++ % std::size(wrong)];
    }
    const std::string content = key.dump(2);
    test::WriteFileBytes(path, content);

    // The second round meets the same bytes with a copy already present: it must report them again
    // without making `.bad.2`.
    for (int load = 0; load < 2; ++load) {
        ExportSettings settings;
        const ExportSettings defaults = settings;
        JsonFileKeyStore store(path);
        test::RecordingMessages messages;
        LoadSettings(settings, store, messages);
        ASSERT_EQ(messages.texts.size(), 1u);
        for (const char* name : StoredNames) {
            // The message lists the names separated by commas. ES is the last one, so a space
            // follows it; a value stored after ES would need this condition changed.
            EXPECT_NE(
                messages.texts[0].find(std::string(name) + (name == std::string("ES") ? " " : ",")),
                std::string::npos)
                << name;
        }
        EXPECT_EQ(settings.frameDelay, defaults.frameDelay);
        EXPECT_EQ(settings.commentText, defaults.commentText);
        const auto reread = nlohmann::ordered_json::parse(test::ReadFileText(path));
        for (const char* name : StoredNames) {
            EXPECT_EQ(reread[name], key[name]) << name;
        }
        EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
        EXPECT_FALSE(std::filesystem::exists(path + ".bad.2"));
    }
    // These settings were never loaded, so the save writes the defaults, and PB turns from a wrong
    // type into 100. The store has to secure the old content by itself during the save.
    ExportSettings settings;
    JsonFileKeyStore store(path);
    test::RecordingMessages messages;
    test::ShowFailure(SaveSettings(settings, store), messages);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(nlohmann::json::parse(test::ReadFileText(path))["PB"], 100);
    EXPECT_EQ(test::ReadFileText(path + ".bad"), content);
}

}  // namespace
}  // namespace glint
