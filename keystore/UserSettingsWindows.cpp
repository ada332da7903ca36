// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/RegistryKeyStore.h"
#include "keystore/UserSettings.h"

namespace glint {

// Names the settings' registry key and creates the registry store, which takes no path here,
// unlike the file store on POSIX.
std::string UserSettingsPath() {
    return std::string("HKEY_CURRENT_USER\\SOFTWARE\\") + SettingsKeyName;
}

std::string UserSettingsPlace() {
    return "the registry key " + UserSettingsPath();
}

std::unique_ptr<SettingsKeyStore> OpenUserSettingsStore() {
    return std::make_unique<RegistryKeyStore>();
}

}  // namespace glint
