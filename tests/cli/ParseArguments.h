// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace glint::test {

// The command line `glintreel-cli args...` as the program parses it.
inline ParsedCommandLine ParseArguments(std::vector<std::string> args) {
    args.insert(args.begin(), ProgramName);
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace glint::test
