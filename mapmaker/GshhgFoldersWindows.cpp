// SPDX-License-Identifier: GPL-3.0-or-later
// Where Windows keeps the shoreline data: the packed files that the installer puts beside the
// programs, and the user's own folder for finer ones.
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "io/Utf8Path.h"
#include "io/WideText.h"
#include "mapmaker/GshhgFiles.h"

namespace glint {
namespace {

// Builds the Windows search folders at run time from two bases, the user's local application data
// and the directory of the running program, and words the matching help and install advice. Either
// lookup returns an empty string when it fails, and GshhgSearchFolders then leaves that base out,
// so the list may hold two, one or no folders.
constexpr wchar_t DataFolder[] = L"shoreline";

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A path that was cut off returns the full buffer size, so only a smaller length is a
        // whole path; otherwise the buffer doubles (260, 520, ...) and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path().wstring();
        }
        path.resize(path.size() * 2);
    }
}

std::wstring UserFolder() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"LOCALAPPDATA", path.data(), static_cast<DWORD>(path.size()));
    // Zero means the variable is unset or empty. If the buffer is too small, the call returns the
    // size it needs, so a longer value also counts as no user folder.
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(length);
    return path + L"\\Glintreel";
}

}  // namespace

std::vector<std::string> GshhgSearchFolders() {
    std::vector<std::string> folders;
    for (const std::wstring& base : {UserFolder(), ProgramFolder()}) {
        if (!base.empty()) {
            folders.push_back(FromWide(base + L"\\" + DataFolder));
        }
    }
    return folders;
}

std::string GshhgFoldersText() {
    return "the packed GSHHG shoreline files (binned_*.gshhg) in the shoreline folder beside\n"
           "the program (the installer puts the low, intermediate and high resolutions there)\n"
           "or in %LOCALAPPDATA%\\Glintreel\\shoreline, where finer (full) data goes";
}

std::string InstalledGshhgExtension() {
    return ".gshhg";
}

// Windows has no packages: the installer carries the data.
std::string GshhgPackageNote(const std::string&) {
    return {};
}

// The installer carries every resolution but the full one.
std::string GshhgInstallAdvice(const std::vector<MapResolution>& resolutions,
                               const std::vector<std::string>&) {
    const bool full =
        std::find(resolutions.begin(), resolutions.end(), MapResolution::Full) != resolutions.end();
    // Full takes up one entry, so {Full} gives 1 > 1, false, while {High, Full} gives 2 > 1, true.
    // This holds as long as Full is listed once; an empty list gives empty advice.
    const bool installed = resolutions.size() > (full ? 1u : 0u);
    std::string advice;
    if (installed) {
        advice =
            "Install Glintreel again: its installer puts the low, intermediate and high "
            "resolutions in the shoreline folder beside the programs.";
    }
    if (full) {
        advice += std::string(installed ? " " : "") +
                  "Put the packed full-resolution files in %LOCALAPPDATA%\\Glintreel\\shoreline "
                  "(shoreline\\README.txt beside the programs says how to make them).";
    }
    return advice;
}

}  // namespace glint
