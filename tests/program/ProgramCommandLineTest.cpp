// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramCommandLine.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// Checks how an argument list is turned into one of three outcomes: open the windows, answer with
// a text, or refuse with a text. The cases go through Read, which pairs them with this one
// description, and the returned start and text are compared directly. No process is run and
// nothing is printed.
const ProgramHelp Help{"prog", "Does one thing.\n", "Exit status: 0.\n"};

// Puts a program path in front, as in argv, so cases list only what a user types.
ProgramCommandLine Read(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/prog");
    return ReadProgramCommandLine(Help, arguments);
}

TEST(ProgramCommandLine, NoArgumentsOpenTheWindows) {
    const ProgramCommandLine read = Read({});
    EXPECT_EQ(read.start, ProgramStart::OpenWindows);
    EXPECT_EQ(read.text, "");
}

TEST(ProgramCommandLine, HelpListsUsageSummaryOptionsAndFooter) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramCommandLine read = Read({option});
        EXPECT_EQ(read.start, ProgramStart::Answer) << option;
        EXPECT_EQ(read.text,
                  "Usage: prog [--help | --version]\n"
                  "Does one thing.\n"
                  "\n"
                  "Options:\n"
                  "  -h, --help     print this help and exit\n"
                  "      --version  print the version and the licence and exit\n"
                  "\n"
                  "Exit status: 0.\n")
            << option;
    }
}

TEST(ProgramCommandLine, VersionNamesTheProgramThenItsNumberAndTheLicence) {
    const ProgramCommandLine read = Read({"--version"});
    EXPECT_EQ(read.start, ProgramStart::Answer);
    // Only the major number is fixed, so a minor release does not break the test.
    EXPECT_TRUE(read.text.starts_with("prog 1.")) << read.text;
    EXPECT_NE(read.text.find("\nLicense GPLv3+"), std::string::npos) << read.text;
}

// The first of --help and --version answers; anything else, wherever it stands, refuses.
TEST(ProgramCommandLine, OptionsAndArgumentsItDoesNotKnowAreRefusedWithTheUsage) {
    // The whole list is read before anything is answered, so a bad word after --help still
    // refuses. Only the first bad one is named: "offscreen" goes unmentioned after "-platform". An
    // empty argument has no dash and counts as an argument, not an option.
    const struct {
        std::vector<std::string> arguments;
        const char* firstLine;
    } cases[] = {
        {{"--bogus"}, "prog: unknown option \"--bogus\"\n"},
        {{"-platform", "offscreen"}, "prog: unknown option \"-platform\"\n"},
        {{"settings.json"}, "prog: unexpected argument \"settings.json\"\n"},
        {{"--help", "--bogus"}, "prog: unknown option \"--bogus\"\n"},
        {{"--version", "x"}, "prog: unexpected argument \"x\"\n"},
        {{"--help="}, "prog: unknown option \"--help=\"\n"},
        {{""}, "prog: unexpected argument \"\"\n"},
    };
    for (const auto& c : cases) {
        const ProgramCommandLine read = Read(c.arguments);
        EXPECT_EQ(read.start, ProgramStart::Refuse) << c.firstLine;
        EXPECT_EQ(read.text, std::string(c.firstLine) +
                                 "Usage: prog [--help | --version]\n"
                                 "Try \"prog --help\" for more information.\n");
    }
}

// Both options are known, so neither refuses the other and their order alone decides.
TEST(ProgramCommandLine, TheFirstOfHelpAndVersionAnswers) {
    EXPECT_TRUE(Read({"--version", "--help"}).text.starts_with("prog 1."));
    EXPECT_TRUE(Read({"--help", "--version"}).text.starts_with("Usage: prog"));
}

}  // namespace
}  // namespace glint
