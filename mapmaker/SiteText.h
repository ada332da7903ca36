// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace glint {

// Decimal degrees as typed ("46.2", "-80.75", " 6 "): surrounding blanks allowed, nothing
// else. Nothing for any other text. The range is checked by the map maker.
std::optional<double> ParseDegrees(const std::string& text);

struct SiteText {
    double latitude;
    double longitude;
};

// "LAT,LON" in decimal degrees, for example "46.2,6.15".
std::optional<SiteText> ParseSite(const std::string& text);

}  // namespace glint
