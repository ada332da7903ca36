// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "exportsettings/ExportSettings.h"
#include "reporting/ExportProgress.h"

namespace glint::test {

// What a whole export into memory gave.
struct MemoryExport {
    bool written = false;  // what CreateAnimation returned: false when the output failed
    std::vector<uint8_t> bytes;
    std::vector<std::string> messages;  // every message shown, in order
};

// Exports `settings` into memory on `workers` threads (0: one per core). `progress`, when
// given, receives the progress calls.
MemoryExport ExportToMemory(const ExportSettings& settings, int workers = 0,
                            ExportProgress* progress = nullptr);

}  // namespace glint::test
