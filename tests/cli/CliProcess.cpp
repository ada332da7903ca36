// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliProcess.h"

#include "tests/support/ChildProcess.h"

namespace glint::test {

// Starts the built command through RunProcess and repacks the result as a CliRun. The program path
// comes first in the arguments, and the environment is the current one with the settings folder
// replaced.
CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& configHome,
                     const std::string& stdoutPath, const std::function<void(int)>& whileRunning) {
    ProcessStart start;
    start.arguments = {GLINT_CLI_PATH};
    start.arguments.insert(start.arguments.end(), args.begin(), args.end());
    start.environment = {"XDG_CONFIG_HOME=" + configHome};
    // An inherited XDG_CONFIG_HOME is left out so that the one set above is the only entry of that
    // name.
    for (const std::string& variable : CurrentEnvironment()) {
        if (!variable.starts_with("XDG_CONFIG_HOME=")) {
            start.environment.push_back(variable);
        }
    }
    start.stdoutPath = stdoutPath;
    start.whileRunning = whileRunning;
    const ProcessRun process = RunProcess(start);

    CliRun run;
    run.status = process.status;
    run.signal = process.signal;
    run.out.assign(process.out.begin(), process.out.end());
    run.err = process.err;
    return run;
}

}  // namespace glint::test
