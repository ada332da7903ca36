// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <string>

#include "mapmaker/SiteMaps.h"

namespace glint {

// Writes the three maps while a window over `owner` says which map is being drawn; `owner`
// takes no input meanwhile.
Expected<WrittenSiteMaps> RunSiteMaps(HWND owner, const SiteMapRequest& request,
                                      const std::string& folder);

}  // namespace glint
