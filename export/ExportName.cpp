// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportName.h"

#include <filesystem>
#include <system_error>

#include "io/Utf8Path.h"

namespace glint {

namespace {

// Completes a typed export name and refuses one that cannot become a file. CheckExportName looks
// at the raw name first, then at the name CompleteExportName makes of it, so its folder checks see
// the path with the extension added. Only the file system is queried; nothing is created.
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Paths are UTF-8 inside the program, whatever the system's code page.
bool IsFolder(const std::string& path) {
    std::error_code error;
    // With an error code passed, a failed query gives false instead of throwing.
    return std::filesystem::is_directory(PathFromUtf8(path), error);
}

}  // namespace

std::string CompleteExportName(const std::string& exportFile) {
    // Searching from the end stops at the last separator, so a dot in a folder name does not
    // count: "run.1/storm" becomes "run.1/storm.gif".
    for (auto c = exportFile.rbegin(); c != exportFile.rend(); ++c) {
        if (*c == '.') {
            return exportFile;
        }
        if (IsSeparator(*c)) {
            break;
        }
    }
    return exportFile + ".gif";
}

Status CheckExportName(const std::string& exportFile) {
    // Tested before completion, which would turn "maps/" into "maps/.gif" and hide the separator.
    if (!exportFile.empty() && IsSeparator(exportFile.back())) {
        return Failure("\"" + exportFile +
                       "\" ends in a folder separator: it names a folder, not a file.");
    }
    const std::string completed = CompleteExportName(exportFile);
    if (IsFolder(completed)) {
        return Failure("\"" + completed + "\" is a folder.");
    }
    // The system would only say "No such file or directory", naming nothing.
    const std::filesystem::path folder = PathFromUtf8(completed).parent_path();
    std::error_code error;
    // An empty parent means the current folder. If the query itself fails, error is set and the
    // name is let through, because absence is not proven.
    if (!folder.empty() && !std::filesystem::exists(folder, error) && !error) {
        return Failure("The folder \"" + Utf8FromPath(folder.lexically_normal().make_preferred()) +
                       "\" does not exist.");
    }
    return {};
}

}  // namespace glint
