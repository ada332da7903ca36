// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ExportSettings.h"
#include "engine/MessageSink.h"
#include "keystore/SettingsKeyStore.h"

namespace glint {

// Shown when the key cannot be opened, or when saved settings could not be kept.
inline constexpr const char* RegistryFailureMessage =
    "An error occured while accessing registry...";

// Replaces the defaults in `settings` by the stored values and writes back every value that is
// missing (or unreadable), so the key then holds all 31. Failure to open: the message, defaults.
void LoadSettings(ExportSettings& settings, SettingsKeyStore& store, MessageSink& messages);

// Writes all 31 values; an invalid date-time is stored as -1 in each of its six components.
// Failure to open or to write: the message.
void SaveSettings(const ExportSettings& settings, SettingsKeyStore& store, MessageSink& messages);

}  // namespace glint
