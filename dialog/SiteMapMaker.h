// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "mapmaker/SiteMaps.h"

namespace glint {

// The windows of "Make maps for my site", as the main dialog uses them.
class SiteMapMaker {
public:
    virtual ~SiteMapMaker() = default;
    // Asks for the site and the folder of the maps (checked with ReadSiteFields); false when
    // the user cancelled.
    virtual bool AskSite(SiteMapRequest& request, std::string& folder) = 0;
    // Writes the three maps while the user sees which one is drawn.
    virtual Expected<WrittenSiteMaps> WriteMaps(const SiteMapRequest& request,
                                                const std::string& folder) = 0;
};

}  // namespace glint
