// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFileInfo>

#include "keystore/UserSettings.h"
#include "purgekey/MessageBoxPrompter.h"
#include "purgekey/PurgeSettings.h"
#include "purgekey/PurgekeyApp.h"

namespace glint {

int RunPurgekey(int argc, char** argv) {
    QApplication app(argc, argv);
    MessageBoxPrompter prompter(
        QFileInfo(QApplication::applicationFilePath()).completeBaseName().toStdString());
    PurgeSettings(prompter, *OpenUserSettingsStore());
    return 0;
}

}  // namespace glint
