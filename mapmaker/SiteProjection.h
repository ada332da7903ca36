// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "io/Status.h"
#include "mapmaker/GshhgReader.h"

namespace glint {

// A point in the detector's strike offsets: x east, y south, in offset units.
struct OffsetPoint {
    double x;
    double y;
};

// The azimuthal equidistant projection centred on the detector, scaled to strike offset
// units: distances from the site are true, directions from it are true.
class SiteProjection {
public:
    // Fails with a sentence when the projection cannot be made.
    static Expected<std::unique_ptr<SiteProjection>> Create(double latitude, double longitude,
                                                            double unitsPerMile);
    ~SiteProjection();
    SiteProjection(const SiteProjection&) = delete;
    SiteProjection& operator=(const SiteProjection&) = delete;

    // Projects every point; a point that cannot be projected (the far side of the earth)
    // becomes a point far off every map.
    void Project(const std::vector<GeoPoint>& points, std::vector<OffsetPoint>& out) const;

private:
    struct Proj;
    SiteProjection(std::unique_ptr<Proj> proj, double unitsPerMetre);

    std::unique_ptr<Proj> proj;
    double unitsPerMetre;
};

}  // namespace glint
