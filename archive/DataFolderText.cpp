// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/DataFolderText.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "archive/DailyFilePath.h"
#include "io/Utf8Path.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

// Decides whether a picked folder's text needs the year marker. The folder itself is searched for
// daily files first, and only when it has none are its four-digit subfolders searched with the
// same test. One match ends either search, and without a match the text comes back unchanged.
constexpr size_t YearDigits = 4;

bool AllDigits(const std::string& text, size_t count) {
    if (text.size() != count) {
        return false;
    }
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// Whether a daily file lies directly in `folder`; a folder that cannot be read holds none.
bool HoldsDailyFiles(const fs::path& folder) {
    std::error_code error;
    // A listing failure ends the loop instead of throwing; a failed type check only skips its
    // entry, since increment sets `error` anew.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) &&
            ReadDailyFileName(Utf8FromPath(entry->path().filename()))) {
            return true;
        }
    }
    return false;
}

bool HoldsYearFolders(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error) &&
            AllDigits(Utf8FromPath(entry->path().filename()), YearDigits) &&
            HoldsDailyFiles(entry->path())) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string DataFolderText(const std::string& folder) {
    const fs::path path = PathFromUtf8(folder);
    if (HoldsDailyFiles(path) || !HoldsYearFolders(path)) {
        return folder;
    }
    std::string text = folder;
    // The marker brings its own two separators, so "/data/" becomes "/data//year"; a lone "/" is
    // kept.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return text + YearFolderMarker;
}

}  // namespace glint
