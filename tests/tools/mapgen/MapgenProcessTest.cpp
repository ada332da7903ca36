// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built glintreel-mapgen on pictures that could crash it or make it hang: it must
// refuse them with a message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "tests/support/ChildProcess.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far more than a refusal takes; the alarm survives exec and ends a command that hangs.
constexpr unsigned TimeLimitSeconds = 20;

using MapgenRun = test::ProcessRun;

// Starts the map program as a child process and judges it from outside, by its exit status,
// signal, output and the files it leaves. The tests pass their arguments through RunMapgen, which
// puts the program's path first, hands on the current environment and sets the time limit. Status
// 0 is expected for help, 1 for a refused picture and 2 for bad usage or a refused value.
MapgenRun RunMapgen(const std::vector<std::string>& args) {
    test::ProcessStart start;
    start.arguments = {GLINT_MAPGEN_PATH};
    start.arguments.insert(start.arguments.end(), args.begin(), args.end());
    start.environment = test::CurrentEnvironment();
    start.timeLimitSeconds = TimeLimitSeconds;
    return test::RunProcess(start);
}

TEST(MapgenProcess, HelpStatesTheLimitsOfPictures) {
    const MapgenRun run = RunMapgen({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("regular file of at most 200 MB and 40 million pixels"),
              std::string::npos)
        << run.out;
}

TEST(MapgenProcess, RefusesBadPicturesWithAMessageInsteadOfCrashingOrHanging) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("d.png"));
    // Nothing writes to this pipe, so a blocking open for reading would wait until the time limit
    // ends the run.
    ASSERT_EQ(mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
    // A negative height marks a BMP stored top row first, and INT_MIN has no positive counterpart
    // in an int, so simply negating it overflows.
    test::WriteFileBytes(dir.File("tall.bmp"), test::BmpFile(1, INT_MIN, 4));
    // The screen has no width, and a scale worked out from it would divide by zero; that is why
    // this case runs with --fit.
    test::WriteFileBytes(dir.File("empty.gif"), test::GifWithScreen(0, 5));
    test::WriteFileBytes(dir.File("cut.bmp"), test::BmpFile(1000, 1000, 2'000'000));
    const struct {
        std::string picture;
        std::vector<std::string> options;
    } cases[] = {
        {dir.File("d.png"), {}},    {dir.File("pipe.png"), {}},         {"/dev/zero", {}},
        {dir.File("tall.bmp"), {}}, {dir.File("empty.gif"), {"--fit"}}, {dir.File("cut.bmp"), {}},
    };
    for (const auto& c : cases) {
        // The cases share this path, so a map left behind by one would also fail those after it.
        const std::string map = dir.File("map.bmp");
        std::vector<std::string> args = {"--from-image", c.picture, "--out", map};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const MapgenRun run = RunMapgen(args);
        // A crash or the alarm ends the process by a signal, which is checked apart from the
        // status so that neither passes for a refusal.
        EXPECT_EQ(run.signal, 0) << c.picture;
        EXPECT_EQ(run.status, 1) << c.picture;
        // Position 0 means that the error output starts with this message, with nothing printed
        // before it.
        EXPECT_EQ(run.err.find("glintreel-mapgen: The picture " + c.picture + " "), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(map)) << c.picture;
    }
}

TEST(MapgenProcess, BadUsageAndRefusedValuesExitWithTwoBeforeAnythingIsWritten) {
    const std::vector<std::vector<std::string>> cases = {
        {"--site", "95,6.15"},                            // latitude beyond the pole
        {"--site", "46.2,400"},                           // longitude out of range
        {"--site", "north"},                              // not LAT,LON
        {"--site", "46.2,6.15", "--resolution", "best"},  // no such detail
        {"--site", "46.2,6.15", "--units-per-mile", "0"},
        {"--guide", "--units-per-mile", "1"},  // the guide needs at least 5
        {"--from-image", "x.png", "--range", "150"},
        {"--site", "46.2,6.15", "--from-image", "x.png"},  // two kinds of map at once
        {"--no-such-option"},
    };
    for (const auto& args : cases) {
        // A new folder for each case, so "out" can exist only if this very run made it.
        test::TempDir dir;
        std::vector<std::string> withOut = args;
        withOut.insert(withOut.end(), {"--out", dir.File("out")});
        const MapgenRun run = RunMapgen(withOut);
        // The last case has a single argument, so args[1] is read only after the size is checked.
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err.find("glintreel-mapgen: "), 0u) << run.err;
        // True for a file as well as a folder, so the check holds for whichever kind the options
        // would have written.
        EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
    }
}

TEST(MapgenProcess, HelpNamesTheExitStatusesWithoutTheOptionLibrarysNotes) {
    const MapgenRun run = RunMapgen({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("2 bad usage or"), std::string::npos) << run.out;
    // Each fragment is looked for on its own, so a failure names the one that got through.
    for (const char* noise : {"Needs:", "Excludes:", ":{"}) {
        EXPECT_EQ(run.out.find(noise), std::string::npos) << noise;
    }
}

}  // namespace
}  // namespace glint
