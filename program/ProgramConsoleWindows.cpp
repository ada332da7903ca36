// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

#include "io/WideText.h"
#include "program/ProgramCommandLine.h"
#include "program/ProgramConsole.h"

namespace glint {
namespace {

// Connects a GUI program to the console it was started from and reads its arguments as UTF-8.
// ReachStartingConsole asks HasStream about each output stream before attaching, then reopens just
// those that were absent. A null handle means that no stream was given, INVALID_HANDLE_VALUE that
// the query failed.
bool HasStream(DWORD which) {
    const HANDLE stream = GetStdHandle(which);
    return stream != nullptr && stream != INVALID_HANDLE_VALUE;
}

}  // namespace

void ReachStartingConsole() {
    // Redirected streams are kept; only those that lead nowhere go to the parent's console.
    const bool hasOut = HasStream(STD_OUTPUT_HANDLE);
    const bool hasErr = HasStream(STD_ERROR_HANDLE);
    // Attaching fails when the parent has no console; the streams then stay as they were.
    if ((hasOut && hasErr) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    SetConsoleOutputCP(CP_UTF8);
    if (!hasOut) {
        // CONOUT$ is the attached console's output, so this works only after AttachConsole has
        // succeeded.
        std::FILE* ignored = std::freopen("CONOUT$", "w", stdout);
        (void)ignored;
    }
    if (!hasErr) {
        std::FILE* ignored = std::freopen("CONOUT$", "w", stderr);
        (void)ignored;
    }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the wide command line cannot be split, argv serves as it stands, without conversion to
    // UTF-8.
    if (wide == nullptr) {
        return argv != nullptr ? std::vector<std::string>(argv, argv + argc)
                               : std::vector<std::string>();
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(FromWide(wide[i]));
    }
    // The array and its strings are one block, freed by this single call once every argument has
    // been copied.
    LocalFree(wide);
    return arguments;
}

}  // namespace glint
