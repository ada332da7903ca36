// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// The text F1 shows over the main dialog, written for this platform's paths and menus.
const char* MainDialogHelpText();

}  // namespace glint
