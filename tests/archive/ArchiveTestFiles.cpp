// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/archive/ArchiveTestFiles.h"

#include <filesystem>

#include "archive/DailyFilePath.h"
#include "engine/Palette.h"
#include "tests/support/TempDir.h"

namespace glint::test {

// Writes the files an archive test reads and gathers the pixels it compares. The path comes from
// DailyFilePath, so a file lies where that function places it, year folder included, and is
// returned for later use.
std::string WriteDailyFile(const std::string& directory, const COleDateTime& date,
                           const std::vector<StrikeRecord>& slots) {
    const std::string path = DailyFilePath(directory, date);
    std::filesystem::create_directories(Utf8Path(path).parent_path());
    WriteFileBytes(path, DailyFileBytes(slots));
    return path;
}

std::set<std::pair<int, int>> MarkedPixels(const FrameCanvas& canvas) {
    std::set<std::pair<int, int>> marked;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            // Pixels of another colour, such as the map's, are left out.
            if (canvas.At(x, y) == StrikeColour) {
                marked.insert({x, y});
            }
        }
    }
    return marked;
}

}  // namespace glint::test
