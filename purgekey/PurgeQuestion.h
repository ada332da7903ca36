// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// The question asked before the current user's settings are removed, naming what is removed:
// the registry entries on Windows, the settings file elsewhere.
std::string PurgeQuestion();

}  // namespace glint
