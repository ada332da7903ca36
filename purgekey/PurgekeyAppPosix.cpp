// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <iostream>

#include "keystore/UserSettings.h"
#include "program/ProgramDisplay.h"
#include "program/WindowPrograms.h"
#include "purgekey/MessageBoxPrompter.h"
#include "purgekey/PurgeSettings.h"
#include "purgekey/PurgekeyApp.h"
#include "purgekey/TerminalPrompter.h"

namespace glint {

// Picks how the remover talks to the user, then runs PurgeSettings once. With a display it uses
// message boxes; without one it uses the terminal if standard input is one, and otherwise gives up
// with status 1.
int RunPurgekey(int argc, char** argv) {
    if (!HasDisplay()) {
        // Over SSH the settings can still be removed: the same question, on the terminal.
        if (isatty(STDIN_FILENO) != 0) {
            TerminalPrompter prompter(std::cin, std::cout, std::cerr);
            PurgeSettings(prompter, *OpenUserSettingsStore());
            return 0;
        }
        std::cerr << NoDisplayMessage(PurgekeyHelp().program) << '\n';
        return 1;
    }
    // Needed before any message box, and before applicationFilePath, which depends on the
    // application object.
    QApplication app(argc, argv);
    MessageBoxPrompter prompter(
        QFileInfo(QApplication::applicationFilePath()).completeBaseName().toStdString());
    // Status 0 follows whatever the user answered and whatever the removal reported.
    PurgeSettings(prompter, *OpenUserSettingsStore());
    return 0;
}

}  // namespace glint
