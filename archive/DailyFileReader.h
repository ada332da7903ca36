// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/DailyFileFormat.h"

namespace glint {

// What stands at a daily file's name, as the reader finds it: the ".dat" name, or else its
// ".DAT" twin. Only a readable file longer than its header can hold strikes: an Empty one, one
// that ends within or at its header (HeaderOnly) or one the user may not read (Unreadable)
// gives none.
enum class DailyFileKind {
    Missing,
    Readable,
    Empty,
    HeaderOnly,
    Unreadable,
    Folder,
    NamedPipe,
    Other
};

struct DailyFileFound {
    DailyFileKind kind = DailyFileKind::Missing;
    std::string path;  // the name that was found; `path` as given when neither is there
};

// Looks at the daily file `path` without opening it, so a named pipe cannot block.
DailyFileFound InspectDailyFile(const std::string& path);

// Every whole, non-empty record of the daily file at `path` (or its ".DAT" twin), in file
// order, replacing the contents of `records`. Empty when the file is missing or short.
void LoadDailyRecords(const std::string& path, std::vector<StrikeRecord>& records);

}  // namespace glint
