// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/SiteText.h"

#include <charconv>
#include <cmath>

namespace glint {

// Turns typed coordinates into numbers. ParseSite cuts its text at the first comma and gives each
// half to ParseDegrees, which trims blanks and tabs and reads the rest as one number. A failure in
// either half yields nothing, so a caller never gets half a site.
std::optional<double> ParseDegrees(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a leading minus but no plus, so a plus is stepped over first.
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // Text left over is refused: "46.2N" stops at the N and "1e5" at the e. The finite check
    // catches "inf" and "nan", which from_chars does read.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<SiteText> ParseSite(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const auto latitude = ParseDegrees(text.substr(0, comma));
    // A second comma stays in this half and makes it fail: "1,2,3" leaves "2,3" here.
    const auto longitude = ParseDegrees(text.substr(comma + 1));
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    return SiteText{*latitude, *longitude};
}

}  // namespace glint
