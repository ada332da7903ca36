// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/DailyFileFormat.h"
#include "engine/COleDateTime.h"
#include "engine/FrameCanvas.h"

namespace glint {

// One pass over the daily file of `date`: marks every strike whose time lies in [lower, upper]
// (no upper bound when empty) and whose pixel at `zoom` lies on the map. A missing file, one
// shorter than its header or a read error simply contribute fewer strikes.
void ScanDailyFile(const std::string& dataDirectory, const COleDateTime& date, int32_t lower,
                   std::optional<int32_t> upper, int zoom, FrameCanvas& canvas);

// Every whole, non-empty record of the daily file at `path` (or its ".DAT" twin), in file
// order, replacing the contents of `records`. Empty when the file is missing or short.
void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records);

}  // namespace glint
