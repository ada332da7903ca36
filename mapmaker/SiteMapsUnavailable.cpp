// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libnetcdf and PROJ: every request for maps from shoreline data is refused.
#include "mapmaker/SiteMaps.h"

namespace glint {
namespace {

constexpr char NotBuilt[] =
    "This build of Glintreel cannot make maps from shoreline data (it was built without "
    "libnetcdf and PROJ).";

}  // namespace

bool SiteMapsBuilt() {
    return false;
}

std::string CheckSiteMapRequest(const SiteMapRequest&) {
    return NotBuilt;
}

std::string FindMissingMapData(const SiteMapRequest&) {
    return NotBuilt;
}

std::string DrawSiteMap(const SiteMapRequest&, int, MapPicture&) {
    return NotBuilt;
}

std::string WriteSiteMaps(const SiteMapRequest&, const std::string&, MapProgress&,
                          WrittenSiteMaps&) {
    return NotBuilt;
}

}  // namespace glint
