// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"

namespace glint {

// The export file name with ".gif" appended when the part after the last "/" or "\" holds no
// dot; any other name (other extensions, a trailing dot) stays as it is.
std::string CompleteExportName(const std::string& exportFile);

// Fails, before anything is written or asked, when the export file typed as `exportFile` cannot
// be created: a name that ends in "/" or "\" names a folder, not a file; an existing folder
// (looked for after ".gif" is added) cannot be replaced by a file; and a file cannot be made in
// a folder that does not exist (the message names the folder).
[[nodiscard]] Status CheckExportName(const std::string& exportFile);

}  // namespace glint
