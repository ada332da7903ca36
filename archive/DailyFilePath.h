// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "datetime/COleDateTime.h"

namespace glint {

// The daily strike file of the calendar date of `date` under the folder the user typed:
// "MMDDYY.dat" in the folder, or in a folder per year when the text holds the marker
// "\\year" or "//year" (either slash, any letter case). Picks the platform's rules.
std::string DailyFilePath(const std::string& dataDirectory, const COleDateTime& date);

// Windows rules: the folder is kept as typed, "\" separates folders (a "/" is kept as typed).
std::string DailyFilePathWindows(const std::string& dataDirectory, const COleDateTime& date);
// POSIX rules: "/" or "\" separates folders, the folder is kept as typed.
std::string DailyFilePathPosix(const std::string& dataDirectory, const COleDateTime& date);

// The same path with the extension ".DAT" when `path` ends in ".dat" on a file system that
// tells upper from lower case; empty otherwise. Picks the platform's rules.
std::string UpperCaseDailyFilePath(const std::string& path);
// `path` with ".dat" at its end replaced by ".DAT"; empty when it does not end in ".dat".
std::string UpperCaseExtensionOf(const std::string& path);

// The month, day and two-digit year of a daily file's name ("071524.dat", any letter case of
// the extension), or nothing for another name.
struct DailyFileDate {
    int month;
    int day;
    int shortYear;
};
std::optional<DailyFileDate> ReadDailyFileName(const std::string& name);

// What the folder text ends in to ask for a folder per year under the platform's rules.
extern const char* const YearFolderMarker;

}  // namespace glint
