// SPDX-License-Identifier: GPL-3.0-or-later
// purgekey: removes the settings that Glintreel keeps for the current user.
#include "program/ProgramCommandLine.h"
#include "program/WindowPrograms.h"
#include "purgekey/PurgekeyApp.h"

int main(int argc, char** argv) {
    // Answered before any message box: without a display the toolkit could not even start.
    if (const std::optional<int> status = glint::AnswerCommandLine(
            glint::PurgekeyHelp(), glint::CommandLineArguments(argc, argv))) {
        return *status;
    }
    return glint::RunPurgekey(argc, argv);
}
