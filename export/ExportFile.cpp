// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportFile.h"

namespace glint {

// Exports into the file it is given and then commits it; when the commit fails, the result is
// NotWritten with the file's own error text.
ExportResult ExportToFile(const ExportSettings& settings, AtomicFile& file, FrameCanvas& canvas,
                          ExportProgress& progress, MessageSink& messages,
                          const ExportOptions& options) {
    CreateAnimation(settings, canvas, file, progress, messages, options);
    if (!file.Commit()) {
        return {ExportOutcome::NotWritten, file.Error()};
    }
    return {};
}

}  // namespace glint
