// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DailyFilePath.h"

#include <cctype>
#include <cstdio>

namespace glint {
namespace {

constexpr std::string::size_type YearFolderCut = 5;  // the marker's last separator and "year"
constexpr const char* LowerExtension = ".dat";
constexpr const char* UpperExtension = ".DAT";

std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "MMDD" and the third and fourth characters of the year, then ".dat": 030701.dat.
std::string DailyFileName(const COleDateTime& date) {
    char monthDay[16];
    std::snprintf(monthDay, sizeof monthDay, "%02i%02i", date.GetMonth(), date.GetDay());
    const std::string year = std::to_string(date.GetYear());
    return monthDay + (year.size() > 2 ? year.substr(2, 2) : std::string()) + LowerExtension;
}

// The folder rules, tried in order; `marker` is tested on `markerText`, which differs from
// `directory` only in letter case.
std::string FolderPrefix(const std::string& directory, const std::string& markerText,
                         const std::string& marker, char separator, const COleDateTime& date) {
    if (directory.empty()) {
        return {};
    }
    if (directory.back() == ':') {
        return directory + separator;
    }
    if (markerText.find(marker) != std::string::npos) {
        // Always the last five characters, wherever the marker stands.
        return directory.substr(0, directory.size() - YearFolderCut) +
               std::to_string(date.GetYear()) + separator;
    }
    if (directory.back() == separator) {
        return directory;
    }
    return directory + separator;
}

}  // namespace

std::string DailyFilePathWindows(const std::string& dataDirectory, const COleDateTime& date) {
    // The user's spelling is kept: the file system ignores letter case, and the path is shown
    // in messages. Windows takes "/" for a separator too, so "//year" asks for a folder per
    // year as well.
    std::string markerText = ToLowerAscii(dataDirectory);
    for (char& c : markerText) {
        if (c == '/') {
            c = '\\';
        }
    }
    return FolderPrefix(dataDirectory, markerText, "\\\\year", '\\', date) + DailyFileName(date);
}

std::string DailyFilePathPosix(const std::string& dataDirectory, const COleDateTime& date) {
    std::string directory = dataDirectory;
    for (char& c : directory) {
        if (c == '\\') {
            c = '/';
        }
    }
    return FolderPrefix(directory, ToLowerAscii(directory), "//year", '/', date) +
           DailyFileName(date);
}

std::string UpperCaseExtensionOf(const std::string& path) {
    const std::string lower = LowerExtension;
    if (path.size() < lower.size() ||
        path.compare(path.size() - lower.size(), lower.size(), lower) != 0) {
        return {};
    }
    return path.substr(0, path.size() - lower.size()) + UpperExtension;
}

std::optional<DailyFileDate> ReadDailyFileName(const std::string& name) {
    constexpr size_t DigitCount = 6;
    if (name.size() != DigitCount + 4 || name[DigitCount] != '.') {
        return std::nullopt;
    }
    for (size_t i = 0; i < DigitCount; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return std::nullopt;
        }
    }
    std::string extension = name.substr(DigitCount + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension != "dat") {
        return std::nullopt;
    }
    const auto Number = [&name](size_t at) { return (name[at] - '0') * 10 + (name[at + 1] - '0'); };
    return DailyFileDate{Number(0), Number(2), Number(4)};
}

}  // namespace glint
