// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "keystore/SettingsKeyStore.h"
#include "purgekey/Prompter.h"

namespace glint {

// Asks for confirmation, removes the key of `store` on Yes and reports the outcome. Nothing is
// touched and nothing more is shown on any answer but Yes.
void PurgeSettings(Prompter& prompter, SettingsKeyStore& store);

}  // namespace glint
