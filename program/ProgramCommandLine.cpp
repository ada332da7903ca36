// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramCommandLine.h"

#include <cstdio>

#include "program/ProgramConsole.h"
#include "version/Version.h"

namespace glint {
namespace {

// Decides from the arguments whether a windowed program opens its windows or only answers in text.
// ReadProgramCommandLine does the deciding and prints nothing; AnswerCommandLine prints the
// resulting text and turns the outcome into an exit status, or into no value when the windows
// should open.
constexpr int ExitBadUsage = 2;

std::string UsageLine(const std::string& program) {
    return "Usage: " + program + " [--help | --version]\n";
}

std::string HelpText(const ProgramHelp& help) {
    return UsageLine(help.program) + help.summary +
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and the licence and exit\n"
           "\n" +
           help.footer;
}

std::string RefusalText(const std::string& program, const std::string& argument) {
    // Anything with a leading dash counts as an option, a lone "-" included.
    const std::string what = argument.starts_with("-") ? "unknown option" : "unexpected argument";
    return program + ": " + what + " \"" + argument + "\"\n" + UsageLine(program) + "Try \"" +
           program + " --help\" for more information.\n";
}

}  // namespace

ProgramCommandLine ReadProgramCommandLine(const ProgramHelp& help,
                                          const std::vector<std::string>& arguments) {
    ProgramCommandLine read;
    // Index 0 is the program's path, so an empty list or the path alone leaves the default,
    // OpenWindows.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // The first answer wins, as `start` has then left OpenWindows. The loop still reads on
            // so that a bad argument further along is refused: "--help --version --bad" stores the
            // help, skips the version and ends in Refuse.
            if (read.start == ProgramStart::OpenWindows) {
                read = {ProgramStart::Answer, HelpText(help)};
            }
        } else if (argument == "--version") {
            if (read.start == ProgramStart::OpenWindows) {
                read = {ProgramStart::Answer, VersionText(help.program)};
            }
        } else {
            return {ProgramStart::Refuse, RefusalText(help.program, argument)};
        }
    }
    return read;
}

std::optional<int> AnswerCommandLine(const ProgramHelp& help,
                                     const std::vector<std::string>& arguments) {
    const ProgramCommandLine read = ReadProgramCommandLine(help, arguments);
    if (read.start == ProgramStart::OpenWindows) {
        return std::nullopt;
    }
    // Comes before the first write: on Windows, stdout and stderr may lead nowhere until this call
    // has connected them.
    ReachStartingConsole();
    const bool answered = read.start == ProgramStart::Answer;
    std::fputs(read.text.c_str(), answered ? stdout : stderr);
    std::fflush(answered ? stdout : stderr);
    return answered ? 0 : ExitBadUsage;
}

}  // namespace glint
