// SPDX-License-Identifier: GPL-3.0-or-later
// Every built program run as a user meets it on a machine without a display: --help and
// --version answer on standard output, an unknown option is bad usage, and none of them
// touches the settings or anything else in the home folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace glint {
namespace {

// Far more than an answer takes; the alarm survives exec and ends a program that waits.
constexpr unsigned TimeLimitSeconds = 20;

const char* const ProgramPaths[] = {GLINT_PROGRAM_PATHS};

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    int signal = 0;
    std::string out;
    std::string err;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This environment without a display, with `home` as the home and settings folder.
std::vector<std::string> EnvironmentWithoutDisplay(const std::string& home) {
    std::vector<std::string> variables{"HOME=" + home, "XDG_CONFIG_HOME=" + home};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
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
    test::TempDir streams;
    std::vector<std::string> args{program, argument};
    std::vector<std::string> variables = EnvironmentWithoutDisplay(home);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(streams.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(streams.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (chdir(home.c_str()) != 0) {
            _exit(126);
        }
        alarm(TimeLimitSeconds);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in);
    close(out);
    close(err);
    ProgramRun run;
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
