// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glint::test {

struct CliRun {
    int status = -1;  // the exit status; -1 when the command did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::vector<uint8_t> out;
    std::string err;
};

// Runs the built glintreel-cli with `args`, its settings kept under `configHome` (never the
// user's own), stdin empty. Standard output goes to `stdoutPath` when given (and is not read
// back), else to a temporary file whose bytes are returned in `out`. `whileRunning` is called
// with the child's process id before it is waited for.
CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& configHome,
                     const std::string& stdoutPath = {},
                     const std::function<void(int)>& whileRunning = {});

}  // namespace glint::test
