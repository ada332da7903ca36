// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "export/ExportToFile.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// How a window toolkit runs an export for "Create GIF": it owns the progress window and the
// canvas, and decides how the user-interface thread is kept alive meanwhile.
class ExportRunner {
public:
    virtual ~ExportRunner() = default;
    // Creates and shows the progress window; false when it could not be created, and the
    // export then runs without one.
    virtual bool ShowProgress() = 0;
    // Exports `settings` into `file`, reporting into the progress window; messages of the
    // export (a map that cannot be used) are shown to the user.
    virtual ExportResult RunExport(const ExportSettings& settings, AtomicFile& file) = 0;
    // Hides and destroys the progress window.
    virtual void CloseProgress() = 0;
};

}  // namespace glint
