// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportToFile.h"

namespace glint {

// Runs the export and commits the file only if it was neither stopped nor failed. The stop is
// tested before the status because a stopped CreateAnimation also returns a failure, which would
// otherwise be reported as NotWritten instead of Cancelled.
ExportResult ExportToFile(const ExportSettings& settings, AtomicFile& file, FrameCanvas& canvas,
                          ExportProgress& progress, MessageSink& messages,
                          const ExportOptions& options) {
    const Status created = CreateAnimation(settings, canvas, file, progress, messages, options);
    if (options.stop != nullptr && options.stop->Requested()) {
        return {ExportOutcome::Cancelled, {}};  // the file's destructor removes the partial file
    }
    if (!created.Ok()) {
        return {ExportOutcome::NotWritten, created.Message()};
    }
    if (const Status committed = file.Commit(); !committed.Ok()) {
        return {ExportOutcome::NotWritten, committed.Message()};
    }
    return {};
}

}  // namespace glint
