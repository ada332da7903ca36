// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "exportsettings/ExportSettings.h"

namespace glint::test {

// An export of `frames` frames one minute apart from 12:00 on 15 June 2000, 60 minutes of
// persistence, range 100 mi, over the archive in `dataDirectory`.
ExportSettings MinuteFrames(const std::string& dataDirectory, int frames);

// 23:00 on 7 March 2001 to 01:00 on 8 March over the year folders that
// WriteRandomStrikesOverMidnight fills in `strikeFolder`: frames of half a second, labelled
// rings on every range and crosshairs. No map; callers choose rate and persistence.
ExportSettings RingsAndCrosshairsOverMidnight(const std::string& strikeFolder);

// 23:00 on 14 July 2024 to 01:00 over the small sample that WriteSmallSample put in
// `sampleFolder`, its archive named with "//year" as a user types it: the 100 mi map with four
// labelled rings, crosshairs and 30 minutes of persistence.
ExportSettings SmallSampleNight(const std::string& sampleFolder);

// Every field differs from its default, each within its limits. Tests read some of its values
// back as stored (PL 500, IT -1), so keep them.
ExportSettings NonDefaultSettings();

}  // namespace glint::test
