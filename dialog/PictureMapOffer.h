// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "dialog/DialogWindow.h"
#include "dialog/PathPicker.h"

namespace glint {

// A file picked for the map of range `zoom` (0-2), whose range button reads `rangeLabel`:
// a usable map is taken as it is. A picture is offered to be made into a map, saved where the
// user chooses; a file that is neither is refused with both reasons. Returns the path for the
// map field, or nothing when the field should keep its text.
std::optional<std::string> TakePickedMap(DialogWindow& window, PathPicker& picker,
                                         const std::string& picked, int zoom,
                                         const std::string& rangeLabel);

}  // namespace glint
