// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryKeyStore.h"
#include "settings/UserSettings.h"

namespace glint {

// Ties the user's settings to the Windows registry; deleting goes through a temporary store on
// which OpenKey has not been called.
std::string UserSettingsPath() {
    return std::string("HKEY_CURRENT_USER\\SOFTWARE\\") + SettingsKeyName;
}

std::unique_ptr<SettingsKeyStore> OpenUserSettingsStore() {
    return std::make_unique<RegistryKeyStore>();
}

DeleteOutcome DeleteUserSettings() {
    return RegistryKeyStore().DeleteKey();
}

}  // namespace glint
