// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CGlintreelApp.h"

#include "keystore/UserSettings.h"
#include "ui/AppIcon.h"
#include "ui/CGlintreelDlg.h"
#include "ui/MessageService.h"

namespace glint {

// Runs the whole session inside InitInstance, as one modal main dialog.
CGlintreelApp::CGlintreelApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CGlintreelApp::InitInstance() {
    setWindowIcon(LoadAppIcon());  // message boxes show it too
    MessageBoxService messages;
    const std::unique_ptr<SettingsKeyStore> store = OpenUserSettingsStore();
    // The dialog is given references to the store and the message service, so both are declared
    // first and outlive it.
    CGlintreelDlg dialog(*store, messages);
    dialog.DoModal();
    return false;
}

}  // namespace glint
