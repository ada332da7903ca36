// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

#include "io/Status.h"
#include "mapmaker/SiteMaps.h"
#include "settings/SettingsStore.h"

namespace glint {

// The windows of "Make maps for my site", as the main dialog uses them.
class SiteMapMaker {
public:
    // What "Make maps" does with fields that read right (`typed` as they read, `request` and
    // `folder` as ReadSiteFields took them): makes the maps, or says why it could not.
    using MakeMaps = std::function<Status(const SiteSettings& typed, const SiteMapRequest& request,
                                          const std::string& folder)>;

    virtual ~SiteMapMaker() = default;
    // Asks for the site and the folder, the fields filled with `site` (an empty folder: the
    // standard one). "Make maps" checks the fields with ReadSiteFields and calls `makeMaps`;
    // a failure is shown over the site window, which stays open with what was typed. True
    // once maps were made, false when the user cancelled.
    virtual bool AskSite(const SiteSettings& site, const MakeMaps& makeMaps) = 0;
    // Writes the three maps while the user sees which one is drawn.
    virtual Expected<WrittenSiteMaps> WriteMaps(const SiteMapRequest& request,
                                                const std::string& folder) = 0;
};

}  // namespace glint
