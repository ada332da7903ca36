// SPDX-License-Identifier: GPL-3.0-or-later
// Every built program run as a user meets it on a machine without a display: --help and
// --version answer on standard output, an unknown option is bad usage, and none of them
// touches the settings or anything else in the home folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace glint {
namespace {

// Far more than an answer takes; the alarm survives exec and ends a program that waits.
constexpr unsigned TimeLimitSeconds = 20;

const char* const ProgramPaths[] = {GLINT_PROGRAM_PATHS};

using ProgramRun = test::ProcessRun;

// This environment without a display, with `home` as the home and settings folder.
std::vector<std::string> EnvironmentWithoutDisplay(const std::string& home) {
    std::vector<std::string> variables{"HOME=" + home, "XDG_CONFIG_HOME=" + home};
    for (const std::string& text : test::CurrentEnvironment()) {
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "HOME" && !name.starts_with("XDG_")) {
            variables.push_back(text);
        }
    }
    return variables;
}

// Runs `program` with `argument` in `home`, stdin empty.
ProgramRun RunProgram(const std::string& program, const std::string& argument,
                      const std::string& home) {
    test::ProcessStart start;
    start.arguments = {program, argument};
    start.environment = EnvironmentWithoutDisplay(home);
    start.workingDirectory = home;
    start.timeLimitSeconds = TimeLimitSeconds;
    return test::RunProcess(start);
}

TEST(EveryProgram, AnswersHelpAndVersionWithoutADisplayAndTouchesNoSettings) {
    test::TempDir home;
    for (const char* path : ProgramPaths) {
        const std::string name = std::filesystem::path(path).filename().string();
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(name + " " + option);
            const ProgramRun run = RunProgram(path, option, home.Path());
            EXPECT_EQ(run.signal, 0);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
        }
        const ProgramRun version = RunProgram(path, "--version", home.Path());
        EXPECT_TRUE(version.out.starts_with(name + " 1.")) << version.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(EveryProgram, AnUnknownOptionIsBadUsageOnStandardError) {
    test::TempDir home;
    for (const char* path : ProgramPaths) {
        const std::string name = std::filesystem::path(path).filename().string();
        SCOPED_TRACE(name);
        const ProgramRun run = RunProgram(path, "--no-such-option", home.Path());
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(name + ": ")) << run.err;
        EXPECT_NE(run.err.find("--no-such-option"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

}  // namespace
}  // namespace glint
