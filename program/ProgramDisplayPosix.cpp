// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>

#include "program/ProgramDisplay.h"

namespace glint {

namespace {

// Judges by environment variables alone whether windows can appear; no connection is tried, so a
// variable naming a dead display still counts. One set to empty text counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

std::string NoDisplayMessage(const std::string& program) {
    return program + ": no display to open a window on (DISPLAY is not set)";
}

}  // namespace glint
