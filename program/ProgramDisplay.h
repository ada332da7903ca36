// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// Whether a program's windows have somewhere to appear: on POSIX a display is named (DISPLAY or
// WAYLAND_DISPLAY) or the toolkit is told where to draw (QT_QPA_PLATFORM); always on Windows.
// Asked before the toolkit starts, which would otherwise abort.
bool HasDisplay();

// The one line a program says on standard error when it has no display.
std::string NoDisplayMessage(const std::string& program);

}  // namespace glint
