// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// The export file name with ".gif" appended when the part after the last "/" or "\" holds no
// dot; any other name (other extensions, a trailing dot) stays as it is.
std::string CompleteExportName(const std::string& exportFile);

// Why the export file typed as `exportFile` cannot be created, found before anything is
// written or asked: a name that ends in "/" or "\" names a folder, not a file, and an existing
// folder (looked for after ".gif" is added) cannot be replaced by one, and a file cannot be
// made in a folder that does not exist (the folder is named). Empty otherwise.
std::string RefuseExportName(const std::string& exportFile);

}  // namespace glint
