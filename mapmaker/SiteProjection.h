// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "mapmaker/GshhgReader.h"

namespace glint {

// A point in the detector's strike offsets: x east, y south, in offset units.
struct OffsetPoint {
    double x;
    double y;
};

// The azimuthal equidistant projection on the WGS84 ellipsoid, centred on the detector and
// scaled to strike offset units: distances along the ellipsoid from the site are true, and so
// are directions from it. Our own code, the same on every platform.
class SiteProjection {
public:
    // `latitude` -90 to 90, `longitude` any, in degrees.
    SiteProjection(double latitude, double longitude, double unitsPerMile);

    // Projects every point; a point that cannot be projected (near the far side of the earth,
    // or not a place) becomes a point far off every map.
    void Project(const std::vector<GeoPoint>& points, std::vector<OffsetPoint>& out) const;
    OffsetPoint Project(const GeoPoint& point) const;

private:
    double latitude;   // radians
    double longitude;  // radians
    double unitsPerMetre;
};

}  // namespace glint
