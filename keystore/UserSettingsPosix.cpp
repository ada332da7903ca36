// SPDX-License-Identifier: GPL-3.0-or-later
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "keystore/JsonFileKeyStore.h"
#include "keystore/UserSettings.h"

namespace glint {
namespace {

// Works out the settings file's path from the environment and opens a JSON file store on it:
// ConfigFolder prefers XDG_CONFIG_HOME and falls back on HomeFolder, which asks HOME first and the
// user database second.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    // With no home folder to be found this is empty, and the settings path becomes
    // /.config/Glintreel_tpdata.json.
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config != '\0') {
        return config;
    }
    return HomeFolder() + "/.config";
}

}  // namespace

std::string UserSettingsPath() {
    return ConfigFolder() + "/" + SettingsKeyName + ".json";
}

std::string UserSettingsPlace() {
    return std::string("$XDG_CONFIG_HOME/") + SettingsKeyName + ".json (else ~/.config/" +
           SettingsKeyName + ".json)";
}

std::unique_ptr<SettingsKeyStore> OpenUserSettingsStore() {
    return std::make_unique<JsonFileKeyStore>(UserSettingsPath());
}

}  // namespace glint
