// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>
#include <vector>

#include "io/WideText.h"
#include "keystore/UserSettings.h"
#include "purgekey/MessageBoxPrompter.h"
#include "purgekey/PurgeSettings.h"
#include "purgekey/PurgekeyApp.h"

namespace glint {
namespace {

// Runs the remover in message boxes captioned with the executable's name, and returns 0 whatever
// the outcome. This constant is the size, in wide characters, of the buffer that receives the
// path.
constexpr DWORD LongestPath = 32768;

std::string ExecutableBaseName() {
    std::vector<wchar_t> path(LongestPath);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), LongestPath);
    // The returned length bounds the string; on failure it is 0 and the caption is empty. stem
    // drops only the last extension: "tool.v2.exe" gives "tool.v2".
    return FromWide(std::filesystem::path(std::wstring(path.data(), length)).stem().wstring());
}

}  // namespace

int RunPurgekey(int, char**) {
    MessageBoxPrompter prompter(ExecutableBaseName());
    PurgeSettings(prompter, *OpenUserSettingsStore());
    return 0;
}

}  // namespace glint
