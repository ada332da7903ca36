// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// The program: common controls and COM for the path completion, the settings store of the
// current user, and the main dialog until "Exit". Returns the exit status.
int RunGlintreel();

}  // namespace glint
