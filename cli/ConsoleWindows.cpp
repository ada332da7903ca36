// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "cli/Console.h"
#include "io/WideText.h"

namespace glint {

Console PrepareConsole(int argc, char** argv) {
    Console console;
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);  // messages name paths in UTF-8
    console.streams.outIsTerminal = _isatty(_fileno(stdout)) != 0;
    console.streams.errIsTerminal = _isatty(_fileno(stderr)) != 0;
    // argv holds the arguments in the ANSI code page; the wide command line has them all.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        console.arguments.assign(argv, argv + argc);
        return console;
    }
    for (int i = 0; i < count; ++i) {
        console.arguments.push_back(FromWide(wide[i]));
    }
    LocalFree(wide);
    return console;
}

}  // namespace glint
