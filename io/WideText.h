// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// Texts and paths are UTF-8 inside the programs; the Windows API takes UTF-16. Invalid UTF-8
// becomes U+FFFD rather than failing the whole call. Windows only.
std::wstring ToWide(const std::string& utf8);
std::string FromWide(const std::wstring& wide);

}  // namespace glint
