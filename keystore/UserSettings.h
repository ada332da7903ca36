// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "keystore/SettingsKeyStore.h"

namespace glint {

// The name of the settings key, shared with the settings remover.
inline constexpr const char* SettingsKeyName = "Glintreel_tpdata";

// The current user's store: the registry key HKEY_CURRENT_USER\SOFTWARE\Glintreel_tpdata on
// Windows, else the file UserSettingsPath().
std::unique_ptr<SettingsKeyStore> OpenUserSettingsStore();

// POSIX: <config>/Glintreel_tpdata.json, <config> being $XDG_CONFIG_HOME when set and not
// empty, else ~/.config. Windows: the registry key's name.
std::string UserSettingsPath();

// Where the settings are, as help texts and manuals name it: the path with its variables
// unexpanded on POSIX, the registry key on Windows.
std::string UserSettingsPlace();

}  // namespace glint
