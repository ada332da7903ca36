// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint::test {

// Purgekey's answers, typed as the program must show them.
inline constexpr const char* PurgeNotPossible =
    "Removing the entries was not possible. Maybe the entries did not exist anymore.";
inline constexpr const char* PurgeAccessError = "An error occured while accessing registry.";

}  // namespace glint::test
