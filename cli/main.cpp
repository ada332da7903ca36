// SPDX-License-Identifier: GPL-3.0-or-later
// glintreel-cli: exports the strike archive into an animated GIF from the command line.
#include <vector>

#include "cli/Console.h"
#include "cli/RunCli.h"

int main(int argc, char** argv) {
    const glint::Console console = glint::PrepareConsole(argc, argv);
    std::vector<const char*> arguments;
    for (const std::string& argument : console.arguments) {
        arguments.push_back(argument.c_str());
    }
    return glint::RunCli(static_cast<int>(arguments.size()), arguments.data(), console.streams);
}
