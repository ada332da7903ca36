// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "cli/RunCli.h"

namespace glint {

// The process's standard streams made ready for the command (standard output binary, so that
// "-o -" writes GIF bytes, not text) and its arguments in UTF-8.
struct Console {
    CliStreams streams;
    std::vector<std::string> arguments;
};

Console PrepareConsole(int argc, char** argv);

}  // namespace glint
