// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/WindowsApi.h"

#include "program/ProgramCommandLine.h"
#include "program/WindowPrograms.h"
#include "win32/RunGlintreel.h"

// A status from AnswerCommandLine ends the program before RunGlintreel is called; without one,
// RunGlintreel's result is the exit code.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (const std::optional<int> status = glint::AnswerCommandLine(
            glint::GlintreelHelp(), glint::CommandLineArguments(0, nullptr))) {
        return *status;
    }
    return glint::RunGlintreel();
}
