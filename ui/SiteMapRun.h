// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "mapmaker/SiteMaps.h"

class QWidget;

namespace glint {

// Writes the three maps on a worker thread while a modal progress window over `owner` says
// which map is being drawn.
Expected<WrittenSiteMaps> RunSiteMaps(QWidget* owner, const SiteMapRequest& request,
                                      const std::string& folder);

}  // namespace glint
