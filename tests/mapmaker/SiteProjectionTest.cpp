// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteProjection.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameCanvas.h"
#include "mapmaker/RangeGrid.h"

namespace glint {
namespace {

// Holds the map maker's projection against PROJ's as an independent reference. RangeGrid gives the
// middle of each map pixel as an offset from the site, PROJ's inverse turns that into a longitude
// and latitude, and SiteProjection must bring the place back to the same middle. The round trip
// runs for every listed site at all three ranges. A second test needs no reference: it pins the
// site itself to offset zero and the opposite point of the globe beyond the widest map.
constexpr double MetresPerMile = 1609.344;
constexpr double UnitsPerMile = 25.6;
// A fraction of a pixel, so the same limit serves all ranges although a pixel covers more ground
// in the wider ones.
constexpr double MaxPixelError = 0.05;

struct Site {
    const char* name;
    double latitude;
    double longitude;
};

// Coasts, lakes, the far north, both sides of the antimeridian and the southern hemisphere.
constexpr Site Sites[] = {
    {"Geneva, Lake Geneva", 46.2, 6.15},
    {"Chicago, Lake Michigan", 41.88, -87.63},
    {"Kampala, Lake Victoria on the equator", 0.35, 32.58},
    {"Puno, Lake Titicaca", -15.84, -70.02},
    {"Irkutsk, Lake Baikal", 52.29, 104.3},
    {"Miami, a coast", 25.76, -80.19},
    {"Oslo, a fjord", 59.91, 10.75},
    {"Tokyo, a bay", 35.68, 139.69},
    {"Hammerfest, above 70 N", 70.66, 23.68},
    {"Utqiagvik, above 70 N", 71.29, -156.79},
    {"Longyearbyen, Svalbard", 78.22, 15.65},
    {"Alert, 82.5 N", 82.5, -62.35},
    {"the north pole", 90, 0},
    {"Anadyr, west of the antimeridian", 64.73, 177.51},
    {"Adak, east of the antimeridian", 51.88, -176.66},
    {"Suva, west of the antimeridian", -18.14, 178.44},
    {"Taveuni, on the antimeridian", -16.8, -179.9},
    {"Taveuni given past 180 east", -16.8, 180.1},
    {"Honolulu", 21.3, -157.86},
    {"Wellington", -41.29, 174.78},
    {"Hobart", -42.88, 147.33},
    {"Cape Town", -33.92, 18.42},
    {"Rio de Janeiro", -22.9, -43.2},
    {"Ushuaia", -54.8, -68.3},
    {"McMurdo, Antarctica", -77.85, 166.67},
};

// PROJ's ellipsoidal azimuthal equidistant projection about a site, in metres.
class ProjReference {
public:
    // The context must exist before the operation is created in it. A definition that PROJ rejects
    // leaves the operation null, which Ok reports; check it before calling Unproject.
    explicit ProjReference(const Site& site) : context(proj_context_create()) {
        // The longest definition from the sites above takes about 75 characters.
        char definition[160];
        std::snprintf(definition, sizeof definition,
                      "+proj=aeqd +lat_0=%.9f +lon_0=%.9f +ellps=WGS84 +units=m", site.latitude,
                      site.longitude);
        operation = proj_create(context, definition);
    }
    ~ProjReference() {
        // The operation belongs to the context, so it goes first.
        proj_destroy(operation);
        proj_context_destroy(context);
    }
    // The object owns both pointers; a copy would destroy them a second time.
    ProjReference(const ProjReference&) = delete;
    ProjReference& operator=(const ProjReference&) = delete;
    bool Ok() const { return operation != nullptr; }

    // Metres east and north in; longitudes and latitudes in degrees out, in place.
    void Unproject(std::vector<double>& x, std::vector<double>& y) const {
        // Works in place on both arrays, which must be equally long. Height and time are not used,
        // hence the null pointers with zero counts.
        proj_trans_generic(operation, PJ_INV, x.data(), sizeof(double), x.size(), y.data(),
                           sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
        for (size_t i = 0; i < x.size(); ++i) {
            // The inverse of a bare projection gives radians.
            x[i] = proj_todeg(x[i]);
            y[i] = proj_todeg(y[i]);
        }
    }

private:
    PJ_CONTEXT* context;
    PJ* operation = nullptr;
};

// The place under the middle of every pixel of a map, by PROJ's inverse, lands within
// 0.05 pixel of that middle by our projection.
TEST(SiteProjection, AgreesWithProjAtEveryPixelOfTheThreeMaps) {
    const double unitsPerMetre = UnitsPerMile / MetresPerMile;
    double worst = 0;
    for (const Site& site : Sites) {
        SCOPED_TRACE(site.name);
        const ProjReference reference(site);
        ASSERT_TRUE(reference.Ok());
        const SiteProjection projection(site.latitude, site.longitude, UnitsPerMile);
        for (int zoom = 0; zoom < 3; ++zoom) {
            const RangeGrid grid(zoom);
            // Measured between the first two columns beside the centre, not from the centre one:
            // offsets are cut towards zero, so the centre pixel takes in both sides and is about
            // twice as wide. At zoom 0 the step is 7680 / 738, about 10.4 units.
            const double pixelWidth =
                grid.ColumnCentre(MapCentreX + 2) - grid.ColumnCentre(MapCentreX + 1);
            const double pixelHeight =
                grid.RowCentre(MapCentreY + 2) - grid.RowCentre(MapCentreY + 1);
            std::vector<double> x;
            std::vector<double> y;
            for (int row = 0; row < CanvasHeight; ++row) {
                for (int column = 0; column <= MapRight; ++column) {
                    x.push_back(grid.ColumnCentre(column) / unitsPerMetre);
                    // Rows grow southwards but PROJ's y grows northwards, hence the sign.
                    y.push_back(-grid.RowCentre(row) / unitsPerMetre);
                }
            }
            reference.Unproject(x, y);
            double siteWorst = 0;
            // Walks the flat arrays in step with the loops, which must visit rows and columns in
            // the same order as those that filled them.
            size_t at = 0;
            for (int row = 0; row < CanvasHeight; ++row) {
                for (int column = 0; column <= MapRight; ++column, ++at) {
                    // The data gives longitudes from 0 to 360.
                    const double longitude = x[at] < 0 ? x[at] + 360 : x[at];
                    const OffsetPoint point = projection.Project(GeoPoint{longitude, y[at]});
                    // The larger of the two axis errors, each in pixels of its own axis, since
                    // pixels are not quite square.
                    const double error =
                        std::max(std::abs(point.x - grid.ColumnCentre(column)) / pixelWidth,
                                 std::abs(point.y - grid.RowCentre(row)) / pixelHeight);
                    siteWorst = std::max(siteWorst, error);
                }
            }
            EXPECT_LT(siteWorst, MaxPixelError) << "map " << zoom;
            worst = std::max(worst, siteWorst);
        }
    }
    // For the reader of the log only; the limit was already checked for each map.
    std::printf("largest difference from PROJ: %.3g pixel\n", worst);
}

// The longitudes passed here run from -179.9 to 360.1, so Project has to cope with values outside
// 0 to 360. At the opposite point every bearing is equally right, so only the distance is checked:
// half the way round the earth is over 300,000 units.
TEST(SiteProjection, PutsTheSiteAtTheCentreAndItsOppositeOffEveryMap) {
    for (const Site& site : Sites) {
        SCOPED_TRACE(site.name);
        const SiteProjection projection(site.latitude, site.longitude, UnitsPerMile);
        const OffsetPoint centre = projection.Project(GeoPoint{site.longitude, site.latitude});
        EXPECT_NEAR(centre.x, 0, 1e-6);
        EXPECT_NEAR(centre.y, 0, 1e-6);
        const GeoPoint opposite{site.longitude + 180, -site.latitude};
        const OffsetPoint far = projection.Project(opposite);
        EXPECT_GT(std::hypot(far.x, far.y), RangeGrid(2).Reach());
    }
}

}  // namespace
}  // namespace glint
