// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libnetcdf: every request for maps from shoreline data is refused.
#include "mapmaker/SiteMaps.h"

namespace glint {
namespace {

constexpr char NotBuilt[] =
    "This build of Glintreel cannot make maps from shoreline data (it was built without "
    "libnetcdf).";

}  // namespace

bool SiteMapsBuilt() {
    return false;
}

Status CheckSiteMapRequest(const SiteMapRequest&) {
    return Failure(NotBuilt);
}

Status FindMissingMapData(const SiteMapRequest&) {
    return Failure(NotBuilt);
}

Status DrawSiteMap(const SiteMapRequest&, int, MapPicture&) {
    return Failure(NotBuilt);
}

Expected<WrittenSiteMaps> WriteSiteMaps(const SiteMapRequest&, const std::string&, MapProgress&) {
    return Failure(NotBuilt);
}

}  // namespace glint
