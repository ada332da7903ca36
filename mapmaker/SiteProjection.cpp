// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteProjection.h"

#include <cmath>

namespace glint {
namespace {

constexpr double MetresPerMile = 1609.344;
constexpr double FarAway = 1e9;  // offset units, beyond every map
constexpr double Pi = 3.14159265358979323846;
constexpr double Radians = Pi / 180;

// WGS84: semi-major axis in metres and flattening.
constexpr double EquatorRadius = 6378137.0;
constexpr double Flattening = 1 / 298.257223563;
constexpr double PoleRadius = EquatorRadius * (1 - Flattening);

// The longitude iteration settles to this many radians (about 0.06 mm on the ground) within
// a handful of rounds for every place that a map can show; it fails to settle only near the
// point opposite the site, which lies far off every map.
constexpr double Settled = 1e-12;
constexpr int MaxRounds = 200;

struct Geodesic {
    double distance;  // metres along the ellipsoid
    double azimuth;   // radians clockwise from north, at the site
};

// The shortest path on the ellipsoid from the site to a place `deltaLongitude` radians east of
// it, by Vincenty's inverse method on the reduced latitudes.
bool SolveGeodesic(double siteLatitude, double latitude, double deltaLongitude, Geodesic& out) {
    const double reduced1 = std::atan((1 - Flattening) * std::tan(siteLatitude));
    const double reduced2 = std::atan((1 - Flattening) * std::tan(latitude));
    const double sinU1 = std::sin(reduced1);
    const double cosU1 = std::cos(reduced1);
    const double sinU2 = std::sin(reduced2);
    const double cosU2 = std::cos(reduced2);

    double lambda = deltaLongitude;
    double sinSigma = 0;
    double cosSigma = 0;
    double sigma = 0;
    double cosSqAlpha = 0;
    double cos2SigmaM = 0;
    for (int round = 0;; ++round) {
        if (round == MaxRounds) {
            return false;
        }
        const double sinLambda = std::sin(lambda);
        const double cosLambda = std::cos(lambda);
        const double across = cosU2 * sinLambda;
        const double along = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::hypot(across, along);
        if (sinSigma == 0) {
            out = {0, 0};  // the site itself
            return true;
        }
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        // On the equator cos^2(alpha) is 0 and the term drops out.
        cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
        const double c = Flattening / 16 * cosSqAlpha * (4 + Flattening * (4 - 3 * cosSqAlpha));
        const double previous = lambda;
        lambda = deltaLongitude +
                 (1 - c) * Flattening * sinAlpha *
                     (sigma + c * sinSigma *
                                  (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        if (std::abs(lambda - previous) <= Settled) {
            break;
        }
    }
    const double uSq = cosSqAlpha * (EquatorRadius * EquatorRadius - PoleRadius * PoleRadius) /
                       (PoleRadius * PoleRadius);
    const double a = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double b = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma =
        b * sinSigma *
        (cos2SigmaM + b / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           b / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                               (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    out.distance = PoleRadius * a * (sigma - deltaSigma);
    out.azimuth = std::atan2(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
    return true;
}

}  // namespace

SiteProjection::SiteProjection(double siteLatitude, double siteLongitude, double unitsPerMile)
    : latitude(siteLatitude * Radians),
      longitude(siteLongitude * Radians),
      unitsPerMetre(unitsPerMile / MetresPerMile) {}

OffsetPoint SiteProjection::Project(const GeoPoint& point) const {
    if (!(std::abs(point.latitude) <= 90) || !std::isfinite(point.longitude)) {
        return {FarAway, FarAway};
    }
    // The longitude from the site's, taken the short way round: -pi to pi.
    const double delta = std::remainder(point.longitude * Radians - longitude, 2 * Pi);
    Geodesic path{};
    if (!SolveGeodesic(latitude, point.latitude * Radians, delta, path)) {
        return {FarAway, FarAway};
    }
    const double metres = path.distance * unitsPerMetre;
    return {metres * std::sin(path.azimuth), -metres * std::cos(path.azimuth)};  // y runs south
}

void SiteProjection::Project(const std::vector<GeoPoint>& points,
                             std::vector<OffsetPoint>& out) const {
    out.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        out[i] = Project(points[i]);
    }
}

}  // namespace glint
