// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/DailyFileFormat.h"

namespace glint {

// Every whole, non-empty record of the daily file at `path` (or its ".DAT" twin), in file
// order, replacing the contents of `records`. Empty when the file is missing or short.
void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records);

}  // namespace glint
