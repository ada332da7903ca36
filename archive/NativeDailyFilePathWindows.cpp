// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFilePath.h"

namespace glint {

const char* const YearFolderMarker = "\\\\year";

std::string DailyFilePath(const std::string& dataDirectory, const COleDateTime& date) {
    return DailyFilePathWindows(dataDirectory, date);
}

// File names ignore case: "030701.DAT" is found under the lower-case name already.
std::string UpperCaseDailyFilePath(const std::string&) {
    return {};
}

}  // namespace glint
