// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace glint::test {

// How a built program is started, as a user would start it from a shell (POSIX only).
struct ProcessStart {
    std::vector<std::string> arguments;    // the program's path first
    std::vector<std::string> environment;  // NAME=value, all of it
    std::string workingDirectory;          // empty: this process's
    std::string stdoutPath;                // empty: read back into ProcessRun::out
    unsigned timeLimitSeconds = 0;         // when not 0, an alarm ends a program that hangs
    std::function<void(int processId)> whileRunning;  // called before the program is waited for
};

struct ProcessRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// Runs the program with standard input empty and waits for it.
ProcessRun RunProcess(const ProcessStart& start);

// This process's environment, each variable as NAME=value.
std::vector<std::string> CurrentEnvironment();

}  // namespace glint::test
