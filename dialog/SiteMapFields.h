// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "mapmaker/SiteMaps.h"

namespace glint {

enum class SiteField { None, Latitude, Longitude, Folder };

struct SiteFieldCheck {
    SiteField wrong = SiteField::None;  // the field to fix, None when all are right
    std::string message;
    std::string folder;  // when all are right: the folder without blanks around it
};

// Takes the texts of "Make maps for my site": latitude -90 to 90 and longitude -180 to 180 in
// decimal degrees, and a folder that is not blank.
SiteFieldCheck ReadSiteFields(const std::string& latitude, const std::string& longitude,
                              const std::string& folder, SiteMapRequest& request);

}  // namespace glint
