// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/FaultFixtures.h"

#include <algorithm>
#include <filesystem>

namespace glint::test {

// Shared helpers for the fault tests: one creates the output file and exports into it, the other
// lists a folder. If the file cannot be created, no export starts, and the caller gets NotCreated
// with the reason.
ExportResult ExportToPath(const ExportSettings& settings, const std::string& path,
                          FrameCanvas& canvas, ExportProgress& progress, MessageSink& messages,
                          const ExportOptions& options) {
    const auto file = AtomicFile::Create(path);
    if (!file.Ok()) {
        return {ExportOutcome::NotCreated, file.Message()};
    }
    return ExportToFile(settings, **file, canvas, progress, messages, options);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so without sorting the tests could not compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace glint::test
