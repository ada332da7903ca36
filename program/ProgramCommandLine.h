// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace glint {

// What --help says of a program that takes no options but --help and --version.
struct ProgramHelp {
    std::string program;  // its name, as it is run
    std::string summary;  // what it does, wrapped for 80 columns
    std::string footer;   // where its settings are, its exit status
};

enum class ProgramStart { OpenWindows, Answer, Refuse };

struct ProgramCommandLine {
    ProgramStart start = ProgramStart::OpenWindows;
    std::string text;  // the help or the version for Answer, the usage message for Refuse
};

// Reads `arguments` (the program's path first): --help or -h, --version, or nothing at all.
// Anything else is refused, whatever else is given with it.
[[nodiscard]] ProgramCommandLine ReadProgramCommandLine(const ProgramHelp& help,
                                                        const std::vector<std::string>& arguments);

// For main(), before any window or settings: prints the help or the version on standard output
// and returns 0, or the usage message on standard error and returns 2; nothing when
// the program should go on and open its windows.
[[nodiscard]] std::optional<int> AnswerCommandLine(const ProgramHelp& help,
                                                   const std::vector<std::string>& arguments);

// Every argument in UTF-8, the program's path first: on Windows from the wide command line,
// as argv holds them in the ANSI code page only.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace glint
