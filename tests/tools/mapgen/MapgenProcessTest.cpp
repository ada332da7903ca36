// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built glintreel-mapgen on pictures that used to crash it or hang it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far more than a refusal takes; the alarm survives exec and ends a command that hangs.
constexpr unsigned TimeLimitSeconds = 20;

struct MapgenRun {
    int status = -1;  // the exit status; -1 when the command did not exit normally
    int signal = 0;
    std::string out;
    std::string err;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MapgenRun RunMapgen(std::vector<std::string> args) {
    test::TempDir streams;
    args.insert(args.begin(), GLINT_MAPGEN_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int out = open(streams.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(streams.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        alarm(TimeLimitSeconds);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out);
    close(err);
    MapgenRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            run.signal = WTERMSIG(status);
        }
    }
    run.out = ReadText(streams.File("out"));
    run.err = ReadText(streams.File("err"));
    return run;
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
    ASSERT_EQ(mkfifo(dir.File("pipe.png").c_str(), 0600), 0);
    test::WriteFileBytes(dir.File("tall.bmp"), test::BmpFile(1, INT_MIN, 4));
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
        const std::string map = dir.File("map.bmp");
        std::vector<std::string> args = {"--from-image", c.picture, "--out", map};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const MapgenRun run = RunMapgen(args);
        EXPECT_EQ(run.signal, 0) << c.picture;
        EXPECT_EQ(run.status, 1) << c.picture;
        EXPECT_EQ(run.err.find("glintreel-mapgen: The picture " + c.picture + " "), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(map)) << c.picture;
    }
}

}  // namespace
}  // namespace glint
