// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace glint {

inline constexpr const char* ProgramName = "glintreel-cli";
inline constexpr const char* StandardOutputName = "-";

// The command line as given: each value still as typed, absent when the option was left out.
struct CliOptions {
    std::optional<std::string> output;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> last;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> range;
    std::optional<std::string> map;
    std::optional<std::string> rings;
    std::optional<bool> crosshairs;
    std::optional<bool> labelRings;
    std::optional<std::string> units;
    std::optional<std::string> persistence;
    std::optional<std::string> rate;
    std::optional<std::string> frameDelay;
    std::optional<std::string> lastFrameDelay;
    std::optional<std::string> iterations;
    std::optional<std::string> comment;
    std::optional<std::string> workers;
    std::optional<bool> compact;
    std::optional<std::string> ageClasses;
    std::optional<bool> statistics;
    std::optional<bool> activityGraph;
    bool defaults = false;
    bool save = false;
    bool quiet = false;
};

enum class ParseOutcome { Run, Help, Version, Refused };

struct ParsedCommandLine {
    ParseOutcome outcome = ParseOutcome::Run;
    CliOptions options;
    std::string text;  // the help for Help, the version for Version, the reason for Refused
};

// Reads the options in any order; an option given twice keeps its last value, and of a flag
// and its "--no-" form the last one counts.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace glint
