// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/ParseArguments.h"

namespace glint {
namespace {

// Checks how the command line is parsed, without starting a process: ParseArguments returns an
// outcome, a text and the options. The help must name the options with their limits and defaults,
// malformed arguments must be refused, and a negative number must pass as a value.
TEST(CliOptions, HelpListsTheOptionsWithRangesAndDefaults) {
    const ParsedCommandLine parsed = test::ParseArguments({"--help"});
    ASSERT_EQ(parsed.outcome, ParseOutcome::Help);
    for (const char* text :
         {"--output", "--rate MIN_PER_SEC", "1..65535", "(default: 60)", "--no-crosshairs",
          "--iterations", "-1..65535", "--defaults", "--save", "--quiet", "Exit status"}) {
        EXPECT_NE(parsed.text.find(text), std::string::npos) << text;
    }
}

// Each option's line of the help names its limit and its built-in default.
TEST(CliOptions, HelpNamesEachLimitAndDefault) {
    // An option appears twice where other words stand between its limit and its default, since
    // each entry is searched as one unbroken piece.
    const struct {
        const char* option;  // as the line starts
        const char* limitAndDefault;
    } lines[] = {
        {"-o,--output FILE", "at most 256 bytes;"},
        {"-o,--output FILE", "(default: none)"},
        {"--from DATETIME", "(default: now)"},
        {"--to DATETIME", "(default: now)"},
        {"--data-dir DIR", "at most 256 bytes;"},
        {"--data-dir DIR", "(default: empty, the current folder)"},
        {"--range 100|200|300", "(default: 100)"},
        {"--map FILE", "at most 256 bytes; empty for none (default: none)"},
        {"--rings N", "0..99 (default: 0)"},
        {"--crosshairs ", "centre\n"},
        {"--no-crosshairs", "no crosshairs (default)"},
        {"--label-rings ", "ring\n"},
        {"--no-label-rings", "no ring labels (default)"},
        {"--units mi|km", "(default: mi)"},
        {"--persistence MIN", "0..65535 (default: 60)"},
        {"--rate MIN_PER_SEC", "1..65535 (default: 60)"},
        {"--frame-delay CS", "1..65535 (default: 100)"},
        {"--last-frame-delay CS", "1..65535 (default: 150)"},
        {"--iterations N", "-1..65535:"},
        {"--iterations N", "(default: 0)"},
        {"--comment TEXT", "at most 255 bytes (default: none)"},
        {"--compact ", "animation\n"},
        {"--no-compact", "every frame whole (default)"},
        {"--workers N", "0..256; 0 is one per core (default: 0)"},
    };
    const std::string help = test::ParseArguments({"--help"}).text;
    for (const auto& line : lines) {
        // The newline and two spaces tie the match to the start of a help line, so an option
        // mentioned within another option's description is not found instead.
        const size_t start = help.find(std::string("\n  ") + line.option);
        ASSERT_NE(start, std::string::npos) << line.option;
        // The length is counted from the newline before the line, so the text includes the newline
        // that ends it. Entries such as "centre\n" use this to check that the line stops there and
        // states no default.
        const std::string text = help.substr(start + 1, help.find('\n', start + 1) - start);
        EXPECT_NE(text.find(line.limitAndDefault), std::string::npos) << text;
    }
}

TEST(CliOptions, UnknownOptionsMissingValuesAndArgumentsAreRefused) {
    // In order: an unknown option, an option without its value, an argument that belongs to no
    // option, and a value given to a switch that takes none.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--speed", "3"}, {"--rate"}, {"anim.gif"}, {"--crosshairs=2"}}) {
        EXPECT_EQ(test::ParseArguments(args).outcome, ParseOutcome::Refused) << args[0];
    }
}

TEST(CliOptions, NegativeNumbersAreTakenAsValues) {
    // The value begins with a dash like an option, yet must be read as the number for
    // --iterations. It is still text at this stage.
    const ParsedCommandLine parsed = test::ParseArguments({"--iterations", "-1"});
    ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.text;
    EXPECT_EQ(parsed.options.iterations, "-1");
}

}  // namespace
}  // namespace glint
