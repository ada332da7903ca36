// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include "cli/Console.h"
#include "program/ProgramCommandLine.h"

namespace glint {

// Tests standard output and standard error separately, since either can be redirected alone, and
// gathers the arguments into the same result.
Console PrepareConsole(int argc, char** argv) {
    Console console;
    console.streams.outIsTerminal = isatty(fileno(stdout)) != 0;
    console.streams.errIsTerminal = isatty(fileno(stderr)) != 0;
    console.arguments = CommandLineArguments(argc, argv);
    return console;
}

}  // namespace glint
