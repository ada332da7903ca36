// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// The export file name with ".gif" appended when the part after the last "/" or "\" holds no
// dot; any other name (other extensions, a trailing dot) stays as it is.
std::string CompleteExportName(const std::string& exportFile);

}  // namespace glint
