// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/WindowPrograms.h"

#include "keystore/UserSettings.h"
#include "version/Version.h"

namespace glint {
namespace {

// Supplies the help texts of the two windowed programs, which HelpText later joins with the usage
// line and the options. The place of the settings is looked up on each call, so the help names the
// one in force. It stands on a line of its own because its length varies and the text around it is
// wrapped by hand.
std::string SettingsSentence() {
    return "The current user's settings are kept in\n  " + UserSettingsPlace() + "\n";
}

}  // namespace

// The summary must end in a newline, since HelpText adds just the one that makes the blank line
// before "Options:". The footer relies on SettingsSentence ending in one too, so that the
// remover's name starts a line.
ProgramHelp GlintreelHelp() {
    return {"glintreel",
            "Opens the Glintreel dialog, which turns the daily strike archive of a lightning\n"
            "detector into an animated GIF (640 x 480, 16 colours) for a web page: set the\n"
            "period, the data folder, the map range with its background map and rings, the\n"
            "timing and the GIF file, then press \"Create GIF\". \"Preview...\" shows any frame\n"
            "before it is written, and \"Exit\" stores the settings for the next run.\n"
            "glintreel-cli makes the same animation from the same settings without a window.\n",
            SettingsSentence() + PurgekeyProgramName +
                " removes them.\n"
                "Exit status: 0, or 2 for an unknown option.\n"};
}

ProgramHelp PurgekeyHelp() {
    return {PurgekeyProgramName,
            "Removes the settings that Glintreel keeps for the current user, after asking in a\n"
            "message box; a second message box says whether they were removed. Glintreel then\n"
            "starts from its built-in settings.\n",
            SettingsSentence() + "Exit status: 0, or 2 for an unknown option.\n"};
}

}  // namespace glint
