// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "export/CreateAnimation.h"
#include "io/AtomicFile.h"

namespace glint {

enum class ExportOutcome {
    Written,     // the file is complete
    NotCreated,  // the file could not be created: "Export file could not be created."
    NotWritten,  // a write failed; the previous file is intact: "Export file could not be written."
    Cancelled,   // stopped on request; nothing was written, the previous file is intact
};

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Written;
    std::string detail;  // the system's reason for a failure
};

// Exports into a file the caller created first (AtomicFile::Create), so that it can report a
// file that cannot be created before the export starts. The file replaces its target only when
// complete; an export stopped through `options.stop` leaves the target as it was.
ExportResult ExportToFile(const ExportSettings& settings, AtomicFile& file, FrameCanvas& canvas,
                          ExportProgress& progress, MessageSink& messages,
                          const ExportOptions& options = {});

}  // namespace glint
