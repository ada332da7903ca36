// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFilePath.h"

namespace glint {

// Binds the shared path functions to the POSIX rules; cutting the marker's last five characters
// turns "/data//year" into "/data/".
const char* const YearFolderMarker = "//year";

std::string DailyFilePath(const std::string& dataDirectory, const COleDateTime& date) {
    return DailyFilePathPosix(dataDirectory, date);
}

std::string UpperCaseDailyFilePath(const std::string& path) {
    return UpperCaseExtensionOf(path);
}

}  // namespace glint
