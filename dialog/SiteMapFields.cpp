// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/SiteMapFields.h"

#include "mapmaker/SiteText.h"

namespace glint {
namespace {

// Checks the typed site in the order latitude, longitude, folder and stops at the first field that
// is wrong, returning that field with the message to show. The request is filled in only after all
// three have passed, so a failed check leaves it as it was.
constexpr double MaxLatitude = 90;
constexpr double MaxLongitude = 180;
constexpr char Blanks[] = " \t";

}  // namespace

SiteFieldCheck ReadSiteFields(const std::string& latitude, const std::string& longitude,
                              const std::string& folder, SiteMapRequest& request) {
    const auto north = ParseDegrees(latitude);
    // A text that gives no number and a number out of range get the same message; -90 and 90
    // themselves are accepted.
    if (!north || *north < -MaxLatitude || *north > MaxLatitude) {
        return {SiteField::Latitude,
                "Enter the latitude in decimal degrees from -90 to 90 (north positive), for "
                "example 46.2.",
                ""};
    }
    const auto east = ParseDegrees(longitude);
    if (!east || *east < -MaxLongitude || *east > MaxLongitude) {
        return {SiteField::Longitude,
                "Enter the longitude in decimal degrees from -180 to 180 (east positive), for "
                "example 6.15.",
                ""};
    }
    // npos covers both an empty text and one of spaces and tabs alone.
    const size_t first = folder.find_first_not_of(Blanks);
    if (first == std::string::npos) {
        return {SiteField::Folder, "Enter the folder for the maps.", ""};
    }
    request.latitude = *north;
    request.longitude = *east;
    // "  my maps " has first = 2 and its last non-blank at 8, so 7 characters are kept; the blank
    // inside stays.
    return {SiteField::None, "", folder.substr(first, folder.find_last_not_of(Blanks) - first + 1)};
}

}  // namespace glint
