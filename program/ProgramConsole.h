// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// Lets a program with windows answer in the console it was started from. A Windows program of
// the GUI subsystem has no standard output of its own unless it was redirected; it then
// writes to its parent's console. Elsewhere nothing is needed.
void ReachStartingConsole();

}  // namespace glint
