// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built glintreel-cli as a user would, with its settings in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "export/CreateAnimation.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemorySink.h"
#include "tests/support/Recorders.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/SmallSample.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// A small archive across midnight, the sample maps, and a settings folder of its own.
class CliProcess : public ::testing::Test {
protected:
    // A fatal failure inside WriteSmallSample returns only from that function, so it is looked up
    // here before going on. The settings folder is made in advance because several tests put a
    // settings or lock file straight into it.
    void SetUp() override {
        test::WriteSmallSample(dir);
        if (HasFatalFailure()) {
            return;
        }
        fs::create_directories(ConfigHome());
    }

    // Lies in the temporary folder of the one test, so each test starts without stored settings.
    std::string ConfigHome() const { return dir.File("config"); }
    std::string SettingsFile() const { return ConfigHome() + "/Glintreel_tpdata.json"; }

    // With a stdoutPath the output goes there and run.out stays empty.
    test::CliRun Run(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
        return test::RunCliProcess(args, ConfigHome(), stdoutPath);
    }

    // The options of a short export over midnight, and the same settings as a record.
    std::vector<std::string> ExportArgs() const {
        // At 20 minutes per second and 50/100 s a frame, each frame advances 10 minutes, so the
        // two hours give 13 frames with both ends. The output name, --defaults and --save are left
        // to the tests. The two times are written in different accepted forms on purpose of
        // coverage: with a space and with a T.
        return {"--from",
                "2024-07-14 23:00",
                "--to",
                "2024-07-15T01:00:00",
                "--data-dir",
                dir.File("archive") + "//year",
                "--range",
                "100",
                "--map",
                dir.File("maps") + "/map-100mi.bmp",
                "--rings",
                "4",
                "--label-rings",
                "--crosshairs",
                "--persistence",
                "30",
                "--rate",
                "20",
                "--frame-delay",
                "50",
                "--last-frame-delay",
                "200",
                "--iterations",
                "3",
                "--comment",
                "test storm"};
    }
    // Must describe the same export as ExportArgs, since the bytes of the two are compared. A
    // value changed in one has to be changed in the other; what is not set here comes from
    // SmallSampleNight.
    ExportSettings ExportRecord() const {
        ExportSettings settings = test::SmallSampleNight(dir.Path());
        settings.rateMinutesPerSecond = 20;
        settings.frameDelay = 50;
        settings.lastFrameDelay = 200;
        settings.iterations = 3;
        settings.commentText = "test storm";
        return settings;
    }
    // Appends, so an option in `more` comes after the same option in `args`. Tests that give a
    // second --map, --data-dir or --comment count on the later one taking effect.
    static std::vector<std::string> With(std::vector<std::string> args,
                                         const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    test::TempDir dir;
};

TEST_F(CliProcess, WritesTheSameBytesAsTheEngineForTheSameSettings) {
    // Runs first with the output folder missing: the command must fail with status 1 and leave the
    // folder uncreated. The same command succeeds once the folder exists.
    const test::CliRun run =
        Run(With(ExportArgs(), {"--defaults", "-o", dir.File("out/anim")}), {});
    ASSERT_FALSE(fs::exists(dir.File("out")));  // a missing folder is not created
    EXPECT_EQ(run.status, 1) << run.err;

    fs::create_directories(dir.File("out"));
    const test::CliRun written =
        Run(With(ExportArgs(), {"--defaults", "-o", dir.File("out/anim")}));
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");  // no terminal: no progress line
    EXPECT_TRUE(written.out.empty());

    MemorySink expected;
    FrameCanvas canvas;
    SilentProgress progress;
    test::RecordingMessages messages;
    // Runs the engine in this process with the matching record and collects the bytes in memory,
    // as the reference for the file the command wrote.
    ASSERT_TRUE(CreateAnimation(ExportRecord(), canvas, expected, progress, messages).Ok());
    // The name was given as "out/anim"; the command adds the extension.
    const std::vector<uint8_t> bytes = test::ReadFileBytes(dir.File("out/anim.gif"));
    EXPECT_EQ(bytes, expected.bytes);
    const test::DecodedGif gif = test::DecodeGif(bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.frames.size(), 13u);         // 120 minutes at 10 minutes a frame, both ends
    EXPECT_FALSE(fs::exists(SettingsFile()));  // --defaults alone leaves the store alone
}

TEST_F(CliProcess, StandardOutputGetsTheSameBytesAsTheFile) {
    ASSERT_EQ(Run(With(ExportArgs(), {"--defaults", "-o", dir.File("file.gif")})).status, 0);
    // A single dash as the output name selects standard output, and the bytes come back in
    // run.out.
    const test::CliRun run = Run(With(ExportArgs(), {"--defaults", "-o", "-"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, test::ReadFileBytes(dir.File("file.gif")));
}

TEST_F(CliProcess, RefusedValuesExitWithStatusTwoAndNameTheOption) {
    // Most values lie one step outside a limit, such as 0 and 65536 for 1..65535 and 0..65535, or
    // 256 bytes for a comment of at most 255. The others are malformed, unknown or missing.
    const struct {
        std::vector<std::string> args;
        const char* option;
    } cases[] = {
        {{"--rate", "0"}, "--rate"},
        {{"--persistence", "65536"}, "--persistence"},
        {{"--frame-delay", "0"}, "--frame-delay"},
        {{"--last-frame-delay", "x"}, "--last-frame-delay"},
        {{"--iterations", "-2"}, "--iterations"},
        {{"--rings", "100"}, "--rings"},
        {{"--range", "250"}, "--range"},
        {{"--units", "nm"}, "--units"},
        {{"--from", "2024-07-32"}, "--from"},
        {{"--to", "07/15/2024"}, "--to"},
        {{"--comment", std::string(256, 'c')}, "--comment"},
        {{"--map", std::string(257, 'm')}, "--map"},
        {{"--workers", "257"}, "--workers"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--rate"}, "--rate"},
    };
    for (const auto& c : cases) {
        // The output and --defaults come first and are valid, so the refusal must come from the
        // case's own arguments. The -q at the end must not silence the error.
        const test::CliRun run =
            Run(With(With({"--defaults", "-o", dir.File("refused")}, c.args), {"-q"}));
        EXPECT_EQ(run.status, 2) << c.option;
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(run.err.rfind("glintreel-cli: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.File("refused.gif"))) << c.option;
    }
    // Compares the whole text once, to show that a refusal prints this line and nothing more.
    EXPECT_EQ(Run({"--defaults", "-o", dir.File("refused"), "--rate", "0"}).err,
              "glintreel-cli: --rate must be an integer between 1 and 65535\n");
}

TEST_F(CliProcess, NoExportFileNameIsBadUsage) {
    // --defaults sets aside any stored name, and the built-in one is empty, so no output name
    // remains.
    const test::CliRun run = Run({"--defaults"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "glintreel-cli: No export file name entered.\n");
}

TEST_F(CliProcess, AnOutputThatCannotBeCreatedFailsWithTheReasonAndLeavesNoFile) {
    // A regular file stands where the output path needs a folder, so creating the file has to
    // fail. Its 12 bytes, the length of "not a folder", must still be there afterwards.
    test::WriteFileBytes(dir.File("plain-file"), "not a folder");
    const test::CliRun run =
        Run(With(ExportArgs(), {"--defaults", "-o", dir.File("plain-file/anim.gif")}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("glintreel-cli: Export file could not be created: ", 0), 0u) << run.err;
    EXPECT_EQ(test::ReadFileBytes(dir.File("plain-file")).size(), 12u);
}

// "out/" would be the hidden file "out/.gif", a folder "adir.gif" cannot become the file, and a
// missing folder is named.
TEST_F(CliProcess, AFolderAsTheOutputOrAMissingFolderIsRefusedWithTheReasonBeforeAnyWarning) {
    std::filesystem::create_directory(test::Utf8Path(dir.File("adir.gif")));
    std::filesystem::create_directory(test::Utf8Path(dir.File("out")));
    const struct {
        std::string output;
        std::string reason;
    } cases[] = {
        {dir.File("out") + "/",
         "\"" + dir.File("out") + "/\" ends in a folder separator: it names a folder, not a file."},
        {dir.File("adir"), "\"" + dir.File("adir.gif") + "\" is a folder."},
        // A new account's cron line once failed with only "No such file or directory".
        {dir.File("public_html/lightning.gif"),
         "The folder \"" + dir.File("public_html") + "\" does not exist."},
    };
    for (const auto& c : cases) {
        // A data folder without files would be warned about; the refusal comes first.
        const test::CliRun run =
            Run(With(ExportArgs(), {"--defaults", "--data-dir", dir.File("out"), "-o", c.output}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "glintreel-cli: Export file could not be created: " + c.reason + "\n");
    }
    // Neither a hidden ".gif" nor a temporary file may be left in the folders that were refused as
    // output.
    EXPECT_TRUE(std::filesystem::is_empty(test::Utf8Path(dir.File("out"))));
    EXPECT_TRUE(std::filesystem::is_empty(test::Utf8Path(dir.File("adir.gif"))));
}

TEST_F(CliProcess, AFailedWriteToStandardOutputIsReported) {
    // /dev/full is a Linux device that opens normally but fails each write as if the disk were
    // full, so the failure comes in writing and not in creating.
    const test::CliRun run = Run(With(ExportArgs(), {"--defaults", "-o", "-"}), "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("glintreel-cli: Export file could not be written: ", 0), 0u) << run.err;
}

TEST_F(CliProcess, AnExistingFileIsReplacedWhole) {
    // The old contents are a megabyte of one letter and no GIF, so a file that decodes afterwards
    // must come from the new export.
    test::WriteFileBytes(dir.File("old.gif"), std::string(1000000, 'x'));
    ASSERT_EQ(Run(With(ExportArgs(), {"--defaults", "-o", dir.File("old.gif")})).status, 0);
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("old.gif"))).ok);
    // Nothing but the export is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 4);  // archive, maps, config and old.gif: no temporary file left
}

TEST_F(CliProcess, SavedSettingsAreUsedByARunWithoutOptions) {
    const std::string output = dir.File("saved");
    const test::CliRun saved = Run(With(ExportArgs(), {"--defaults", "--save", "-o", output}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_TRUE(fs::exists(SettingsFile()));
    const std::vector<uint8_t> first = test::ReadFileBytes(output + ".gif");
    // Removed so that the next run has to write it again. That run gets no arguments, so the
    // output name too must come from the stored settings.
    fs::remove(output + ".gif");

    const test::CliRun again = Run({});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(test::ReadFileBytes(output + ".gif"), first);
    // Only reading the settings leaves nothing in their folder but the settings file.
    EXPECT_EQ(std::distance(fs::directory_iterator(ConfigHome()), fs::directory_iterator()), 1);

    // A later option changes only its own field, and without --save nothing is stored.
    ASSERT_EQ(Run({"--rate", "60", "-o", dir.File("faster")}).status, 0);
    // At rate 60 a frame advances 30 minutes, which gives 5 frames in place of 13 and so a smaller
    // file.
    EXPECT_LT(test::ReadFileBytes(dir.File("faster.gif")).size(), first.size());
    fs::remove(output + ".gif");
    // Another run without options must give the first bytes again, which it would not if rate 60
    // had been stored.
    ASSERT_EQ(Run({}).status, 0);
    EXPECT_EQ(test::ReadFileBytes(output + ".gif"), first);
}

// Limits count bytes: texts at the limit with two-byte letters are stored and written whole.
TEST_F(CliProcess, NonAsciiTextsAtTheByteLimitsSurviveSaveAndAnotherRun) {
    // 251 one-byte letters and two letters of two bytes make 255 bytes but only 253 characters, so
    // a limit that counted characters would not be tested at its edge.
    const std::string comment = std::string(251, 'c') + "\xC3\xA9\xC3\xA9";  // 255 bytes
    const std::string folder = dir.File("\xC3\xA9t\xC3\xA9");
    fs::create_directories(folder);
    // The 5 bytes taken off are the slash and ".gif", which brings the whole path to 256 bytes
    // whatever the length of the temporary folder's name.
    const std::string output = folder + "/" + std::string(256 - folder.size() - 5, 'o') + ".gif";
    ASSERT_EQ(output.size(), 256u);
    ASSERT_EQ(Run(With(ExportArgs(), {"--defaults", "--save", "--comment", comment, "-o", output}))
                  .status,
              0);
    // The second run must create the file again from the stored path, so a path cut short or
    // changed in the settings would show up as a missing file.
    fs::remove(output);
    const test::CliRun again = Run({});
    ASSERT_EQ(again.status, 0) << again.err;
    const test::DecodedGif gif = test::DecodeGif(test::ReadFileBytes(output));
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_FALSE(gif.comments.empty());
    EXPECT_EQ(gif.comments.front(), comment);
}

TEST_F(CliProcess, AStoredValueOutOfRangeIsRefusedUntilAnOptionReplacesIt) {
    ASSERT_EQ(Run(With(ExportArgs(), {"--defaults", "--save", "-o", dir.File("a")})).status, 0);
    // Edited outside the program: the store does not check ranges.
    std::string json;
    for (const uint8_t c : test::ReadFileBytes(SettingsFile())) {
        json += static_cast<char>(c);
    }
    // Finds the key, then the run of digits after it, and puts 0 in its place: "RT": 20 becomes
    // "RT": 0. The rest of the file keeps its bytes.
    const size_t rate = json.find("\"RT\"");
    ASSERT_NE(rate, std::string::npos) << json;
    const size_t value = json.find_first_of("0123456789", rate);
    const size_t end = json.find_first_not_of("0123456789", value);
    json.replace(value, end - value, "0");
    test::WriteFileBytes(SettingsFile(), json);

    // The stored value goes through the same range check as an option, and the message adds that
    // the value came from the settings.
    const test::CliRun refused = Run({});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "glintreel-cli: --rate must be an integer between 1 and 65535 (the stored value "
              "is 0)\n");
    // The option takes the place of the stored 0 before the check, so the run goes through with
    // the other stored settings.
    EXPECT_EQ(Run({"--rate", "30"}).status, 0);
}

TEST_F(CliProcess, AMapThatFailsIsAWarningAndTheExportGoesOnWithStatusThree) {
    test::WriteFileBytes(dir.File("notes.bmp"), "just some text");
    // The sample map in ExportArgs is overridden by a text file with a bitmap's extension, so the
    // failure lies in the contents and not in a missing file.
    const test::CliRun run = Run(With(ExportArgs(), {"--defaults", "--map", dir.File("notes.bmp"),
                                                     "-o", dir.File("warned.gif")}));
    // Status 3 tells a script that the animation was written but something was left out, unlike 1
    // and 2, where these tests find no export.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "glintreel-cli: warning: The file specified for 100 mi/160 km is not a bitmap "
              "file.\n");
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("warned.gif"))).ok);
}

TEST_F(CliProcess, AWastedExportIsWarnedAboutAndGoesOn) {
    const test::CliRun run =
        Run(With(ExportArgs(), {"--defaults", "--data-dir", dir.File("archive"), "--frame-delay",
                                "1", "-o", dir.File("empty.gif")}));
    // Both remarks are only advice, so the status stays 0, where a failed map gives 3.
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string first =
        "glintreel-cli: warning: No daily file of the period is in the data "
        "folder \"" +
        dir.File("archive") + "\"";
    EXPECT_EQ(run.err.rfind(first, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nglintreel-cli: warning: A pause between frames below 2/100"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("empty.gif"))).ok);
}

TEST_F(CliProcess, AnInterruptRemovesTheTemporaryFileAndKeepsThePreviousOne) {
    struct InterruptCase {
        int signal;
        int expectedStatus;
    };
    // The expected status is 128 plus the signal number: 2 for SIGINT, 15 for SIGTERM and 1 for
    // SIGHUP.
    for (const InterruptCase c : {InterruptCase{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}}) {
        const fs::path folder = dir.File("interrupted-" + std::to_string(c.signal));
        fs::create_directories(folder);
        // Stands for an earlier export. It must keep its bytes, so an interrupted run may not
        // touch the final name.
        test::WriteFileBytes((folder / "out.gif").string(), "previous");
        // Two days at a frame per 0.6 s of archive time: far longer than the test waits.
        const std::vector<std::string> args = {"--defaults",
                                               "--from",
                                               "2024-07-14",
                                               "--to",
                                               "2024-07-16",
                                               "--data-dir",
                                               dir.File("archive") + "//year",
                                               "--rate",
                                               "1",
                                               "--frame-delay",
                                               "1",
                                               "-o",
                                               (folder / "out.gif").string()};
        bool sawTemporary = false;
        const test::CliRun run = test::RunCliProcess(args, ConfigHome(), {}, [&](int pid) {
            // Polls up to 2000 times with 5 ms between, about 10 seconds, for the temporary file
            // to appear. Signalling earlier would test an interrupt before the export has begun.
            // The export itself has some 288,000 frames.
            for (int wait = 0; wait < 2000 && !sawTemporary; ++wait) {
                for (const auto& entry : fs::directory_iterator(folder)) {
                    sawTemporary |= entry.path().string().ends_with(".glintreel-partial");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // The handlers are installed right after the file is created.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(pid, c.signal);
        });
        EXPECT_TRUE(sawTemporary) << c.signal;
        EXPECT_EQ(run.status, c.expectedStatus) << c.signal;
        // The one entry left is out.gif, so the temporary file is gone.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << c.signal;
        EXPECT_EQ(test::ReadFileBytes((folder / "out.gif").string()),
                  std::vector<uint8_t>({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    }
}

TEST_F(CliProcess, SettingsThatCannotBeStoredFailTheRunAfterTheExport) {
    test::WriteFileBytes(dir.File("plain-file"), "not a folder");
    const test::CliRun run =
        test::RunCliProcess(With(ExportArgs(), {"--defaults", "--save", "-o", dir.File("kept")}),
                            dir.File("plain-file/config"));
    // The status is 1 because --save was asked for and failed, yet the export at the end of the
    // test is complete.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("glintreel-cli: warning: An error occured while accessing registry..."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("glintreel-cli: the settings were not stored\n"), std::string::npos)
        << run.err;
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("kept.gif"))).ok);
}

TEST_F(CliProcess, AStoreThatCannotBeReadIsAWarningAndTheDefaultsApply) {
    test::WriteFileBytes(dir.File("plain-file"), "not a folder");
    const test::CliRun run = test::RunCliProcess(With(ExportArgs(), {"-o", dir.File("read")}),
                                                 dir.File("plain-file/config"));
    // Without --save a settings folder that cannot be made costs only a warning, and the run
    // counts as a success.
    EXPECT_EQ(run.status, 0);
    // The reason follows on the same line, naming the folder that could not be made.
    const std::string expected =
        "glintreel-cli: warning: An error occured while accessing registry... Cannot create the "
        "folder " +
        dir.File("plain-file/config");
    EXPECT_EQ(run.err.rfind(expected, 0), 0U) << run.err;
}

TEST_F(CliProcess, ADamagedSettingsFileIsWarnedAboutEveryTimeAndKeptUntilSaved) {
    // The comma between the two entries is missing. Column 23 in the message is the closing quote
    // of "PB", the end of the first text that cannot stand there.
    const std::string damaged = "{\"XN\": \"storm.gif\" \"PB\": 20}";
    test::WriteFileBytes(SettingsFile(), damaged);
    const std::string warning = "glintreel-cli: warning: The settings file " + SettingsFile() +
                                " cannot be read (it is not valid JSON at line 1, column 23), so "
                                "the built-in settings are used. A copy of it is kept as " +
                                SettingsFile() + ".bad;";
    // Run twice without --save: the warning must come back, even with -q, and the damaged file
    // must keep its bytes.
    for (int run = 0; run < 2; ++run) {
        const test::CliRun plain = Run(With(ExportArgs(), {"-q", "-o", dir.File("y.gif")}));
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(plain.err.rfind(warning, 0), 0U) << plain.err;
        EXPECT_EQ(test::ReadFileBytes(SettingsFile()),
                  std::vector<uint8_t>(damaged.begin(), damaged.end()));
    }
    // This run still meets the damaged file and warns, then --save replaces it. The run after it
    // finds valid settings and prints nothing.
    const test::CliRun saved = Run(With(ExportArgs(), {"-q", "--save", "-o", dir.File("y.gif")}));
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.err.rfind(warning, 0), 0U) << saved.err;
    EXPECT_EQ(Run(With(ExportArgs(), {"-q", "-o", dir.File("z.gif")})).err, "");
    EXPECT_EQ(test::ReadFileBytes(SettingsFile() + ".bad"),
              std::vector<uint8_t>(damaged.begin(), damaged.end()));
    // Three runs met the same damaged contents, yet one copy is enough; a second copy would have
    // got this name.
    EXPECT_FALSE(fs::exists(SettingsFile() + ".bad.2"));
}

// The map or a daily file of the period as the output, by its name or through a link: refused
// before anything is written, the input left as it was.
TEST_F(CliProcess, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    const std::string map = dir.File("maps") + "/map-100mi.bmp";
    const std::string day = dir.File("archive") + "/2024/071424.dat";
    // The link has a name of its own that ends in .gif, so comparing names would not reveal that
    // it leads to the daily file.
    fs::create_symlink(day, dir.File("link.gif"));
    const struct {
        std::string output;
        std::string message;
    } cases[] = {
        {map, "glintreel-cli: The export file \"" + map + "\" is the background map \"" + map +
                  "\": writing it would destroy the map. Choose another name for the export "
                  "file.\n"},
        {day, "glintreel-cli: The export file \"" + day + "\" is the daily strike file \"" + day +
                  "\" of the period: writing it would destroy the strikes of that day. Choose "
                  "another name for the export file.\n"},
        {dir.File("link.gif"), "glintreel-cli: The export file \"" + dir.File("link.gif") +
                                   "\" is the daily strike file \"" + day + "\" of the period"},
    };
    for (const auto& c : cases) {
        // Read through the given name, so for the link these are the bytes of the daily file it
        // points to.
        const std::vector<uint8_t> before = test::ReadFileBytes(c.output);
        const test::CliRun run = Run(With(ExportArgs(), {"--defaults", "-o", c.output}));
        EXPECT_EQ(run.status, 2) << c.output;
        // Only the start is compared, which lets the entry for the link leave out the end of the
        // message.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(test::ReadFileBytes(c.output), before) << c.output;
    }
    // The three maps and the two daily files are still the only entries, so nothing was left
    // beside the inputs.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("maps")), {}), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("archive") + "/2024"), {}), 2);
}

// Another program keeps the settings lock: the command waits a few seconds, names the lock
// file and goes on as with a store that cannot be read.
TEST_F(CliProcess, ASettingsLockKeptByAnotherProgramIsNamedAndNotWaitedForForEver) {
    constexpr int PatienceSeconds = 60;  // far beyond the command's own wait
    const std::string lock = SettingsFile() + ".lock";
    // O_CLOEXEC keeps the descriptor out of the started command. An flock lock belongs to the open
    // file, so an inherited copy would keep it held after the close here.
    const int other = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    bool ended = false;
    const test::CliRun run = test::RunCliProcess(
        With(ExportArgs(), {"-o", dir.File("locked.gif")}), ConfigHome(), {}, [&](int pid) {
            // Looks ten times a second for up to 60 seconds, so a command that waited without end
            // fails the test and does not hang it.
            for (int second = 0; second < PatienceSeconds * 10 && !ended; ++second) {
                siginfo_t info{};
                // WNOWAIT leaves the ended child to be collected by RunCliProcess afterwards. With
                // WNOHANG the call also returns 0 while the child still runs, so si_pid, cleared
                // before each call, has to tell the two apart.
                ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                            0 &&
                        info.si_pid == pid;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            // RunCliProcess waits for the child after this callback, so a child that still runs
            // has to be ended here.
            if (!ended) {
                kill(pid, SIGKILL);
            }
        });
    close(other);
    ASSERT_TRUE(ended) << "still waiting for the lock";
    // Without --save the busy lock costs only a warning, and the export is made with the options
    // given.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "glintreel-cli: warning: An error occured while accessing registry... Another "
              "Glintreel program holds the settings lock file " +
                  lock + ": waited 5 seconds for it, then gave up.\n");
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("locked.gif"))).ok);
}

// The lock is busy while the settings are read and free again when --save writes: the save
// would put the defaults over the stored values, so it is refused and the run says so.
TEST_F(CliProcess, ASaveAfterALoadThatGaveUpOnABusyLockKeepsTheStoredSettings) {
    // The load gives up after 5 seconds. The save begins its own wait after that, so a lock freed
    // at 7 seconds is free for it in time, and only the failed load can be the reason to refuse.
    constexpr auto HeldFor = std::chrono::seconds(7);  // past the load's wait, within the save's
    const std::string stored = "{\n    \"RT\": 15,\n    \"CH\": \"TRUE\",\n    \"PS\": 20\n}\n";
    test::WriteFileBytes(SettingsFile(), stored);
    const std::string lock = SettingsFile() + ".lock";
    const int other = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    const test::CliRun run =
        test::RunCliProcess(With(ExportArgs(), {"-q", "--save", "-o", dir.File("busy.gif")}),
                            ConfigHome(), {}, [&](int) {
                                std::this_thread::sleep_for(HeldFor);
                                // Closing the only descriptor of the open file releases its lock.
                                close(other);
                            });
    // The export itself succeeds, as the last check shows; the status reports the save that was
    // asked for and not done.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("glintreel-cli: warning: --save did not store the settings: the stored "
                           "settings could not be read"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("glintreel-cli: the settings were not stored\n"), std::string::npos)
        << run.err;
    // Compared as whole text, so even a rewrite with the same values in another layout would be
    // noticed.
    EXPECT_EQ(test::ReadFileText(SettingsFile()), stored);
    EXPECT_TRUE(test::DecodeGif(test::ReadFileBytes(dir.File("busy.gif"))).ok);
}

// An interrupt that comes while the settings are read, long before the export: caught, not
// fatal, and the run ends with its status having written nothing.
TEST_F(CliProcess, AnInterruptBeforeTheExportEndsTheRunWithItsStatusAndWritesNothing) {
    test::WriteFileBytes(SettingsFile(), "{\"RT\": 15}");
    const std::string lock = SettingsFile() + ".lock";
    const int other = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    const test::CliRun run =
        test::RunCliProcess(With(ExportArgs(), {"-q", "--save", "-o", dir.File("early.gif")}),
                            ConfigHome(), {}, [&](int pid) {
                                // After a second the command should be waiting for the lock, since
                                // it waits up to 5. The lock is kept half a second past the
                                // signal, so the signal arrives during that wait, and is then
                                // released so that the run can end.
                                std::this_thread::sleep_for(std::chrono::seconds(1));
                                kill(pid, SIGTERM);
                                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                close(other);
                            });
    // A signal left to its default action would end the process and show up here. Zero means that
    // the command caught it and exited on its own, with 128 + 15 = 143.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(dir.File("early.gif")));
    // ExportArgs asks for rate 20, so a stored 15 shows that --save did not take place.
    EXPECT_NE(test::ReadFileText(SettingsFile()).find("\"RT\": 15"), std::string::npos)
        << "--save stored the settings";
}

TEST_F(CliProcess, HelpGoesToStandardOutputWithStatusZero) {
    const test::CliRun run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    const std::string help(run.out.begin(), run.out.end());
    // The help must arrive on standard output, where it can be piped, and standard error must stay
    // empty.
    EXPECT_NE(help.find("--last-frame-delay"), std::string::npos) << help;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace glint
