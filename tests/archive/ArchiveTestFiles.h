// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"
#include "tests/support/StrikeFiles.h"

namespace glint::test {

// Writes the daily file of `date` (DailyFileBytes) under the data directory `directory` (which
// may carry the year marker), creating the folders.
std::string WriteDailyFile(const std::string& directory, const COleDateTime& date,
                           const std::vector<StrikeRecord>& slots);

// The pixels in the strike colour of a canvas as (x, y) pairs.
std::set<std::pair<int, int>> MarkedPixels(const FrameCanvas& canvas);

}  // namespace glint::test
