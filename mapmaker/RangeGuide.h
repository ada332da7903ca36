// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"

namespace glint {

// Writes a PNG to lay over a screenshot of a web map before turning it into a map: at true
// distances (2 pixels per mile, square pixels), the whole frame, the map area and the
// outermost ring of every range around the site's cross, and a 100 mi scale bar. Transparent
// elsewhere. `unitsPerMile` from 5 to 1000. A failure says what failed.
Status WriteRangeGuide(const std::string& pngPath, double unitsPerMile);
// The refusal WriteRangeGuide gives for `unitsPerMile` out of range, before anything is done.
Status CheckRangeGuideUnits(double unitsPerMile);

}  // namespace glint
