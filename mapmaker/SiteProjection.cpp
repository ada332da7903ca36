// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteProjection.h"

#include <proj.h>

#include <cmath>
#include <cstdio>

namespace glint {
namespace {

constexpr double MetresPerMile = 1609.344;
constexpr double FarAway = 1e9;  // offset units, beyond every map

}  // namespace

struct SiteProjection::Proj {
    PJ_CONTEXT* context = nullptr;
    PJ* operation = nullptr;
    ~Proj() {
        if (operation != nullptr) {
            proj_destroy(operation);
        }
        if (context != nullptr) {
            proj_context_destroy(context);
        }
    }
};

Expected<std::unique_ptr<SiteProjection>> SiteProjection::Create(double latitude, double longitude,
                                                                 double unitsPerMile) {
    auto proj = std::make_unique<Proj>();
    proj->context = proj_context_create();
    if (proj->context == nullptr) {
        return Failure("Cannot start the map projection library.");
    }
    // PROJ would otherwise write its own complaints to the standard error stream.
    proj_log_level(proj->context, PJ_LOG_NONE);
    char definition[160];
    std::snprintf(definition, sizeof definition,
                  "+proj=aeqd +lat_0=%.9f +lon_0=%.9f +ellps=WGS84 +units=m", latitude, longitude);
    proj->operation = proj_create(proj->context, definition);
    if (proj->operation == nullptr) {
        return Failure(std::string("Cannot make the map projection around the site: ") +
                       proj_context_errno_string(proj->context, proj_context_errno(proj->context)));
    }
    return std::unique_ptr<SiteProjection>(
        new SiteProjection(std::move(proj), unitsPerMile / MetresPerMile));
}

SiteProjection::SiteProjection(std::unique_ptr<Proj> transform, double units)
    : proj(std::move(transform)), unitsPerMetre(units) {}

SiteProjection::~SiteProjection() = default;

void SiteProjection::Project(const std::vector<GeoPoint>& points,
                             std::vector<OffsetPoint>& out) const {
    out.resize(points.size());
    if (points.empty()) {
        return;
    }
    // Radians in, metres out; PROJ converts in place, x and y interleaved.
    for (size_t i = 0; i < points.size(); ++i) {
        out[i] = {proj_torad(points[i].longitude), proj_torad(points[i].latitude)};
    }
    proj_trans_generic(proj->operation, PJ_FWD, &out[0].x, sizeof(OffsetPoint), out.size(),
                       &out[0].y, sizeof(OffsetPoint), out.size(), nullptr, 0, 0, nullptr, 0, 0);
    for (OffsetPoint& point : out) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.x == HUGE_VAL) {
            point = {FarAway, FarAway};
            continue;
        }
        point = {point.x * unitsPerMetre, -point.y * unitsPerMetre};  // y runs south
    }
}

}  // namespace glint
