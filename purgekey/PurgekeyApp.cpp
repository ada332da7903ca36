// SPDX-License-Identifier: GPL-3.0-or-later
#include "purgekey/PurgekeyApp.h"

#include <QFileInfo>

#include "purgekey/MessageBoxPrompter.h"
#include "purgekey/PurgeSettings.h"

namespace glint {

bool CPurgekeyApp::InitInstance() {
    // Message boxes carry the executable's name without extension as their caption.
    MessageBoxPrompter prompter(QFileInfo(applicationFilePath()).completeBaseName());
    PurgeSettings(prompter);
    return false;
}

}  // namespace glint
