// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramCommandLine.h"
#include "program/ProgramConsole.h"

namespace glint {

// POSIX programs inherit the streams of the terminal they start from, so nothing is attached, and
// argv is copied unconverted.
void ReachStartingConsole() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace glint
