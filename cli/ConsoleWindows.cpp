// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <fcntl.h>
#include <io.h>

#include "cli/Console.h"
#include "program/ProgramCommandLine.h"

namespace glint {

Console PrepareConsole(int argc, char** argv) {
    Console console;
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);  // messages name paths in UTF-8
    console.streams.outIsTerminal = _isatty(_fileno(stdout)) != 0;
    console.streams.errIsTerminal = _isatty(_fileno(stderr)) != 0;
    console.arguments = CommandLineArguments(argc, argv);
    return console;
}

}  // namespace glint
