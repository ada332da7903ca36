// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// The remover has no window of its own: it asks, removes the current user's settings, reports
// and ends, without an event loop. The message boxes carry the executable's name without its
// extension as their caption. Returns the exit status.
int RunPurgekey(int argc, char** argv);

}  // namespace glint
