// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "exportsettings/ExportSettings.h"

namespace glint {

// An open preview window, as the main dialog keeps it up to date.
class PreviewTarget {
public:
    virtual ~PreviewTarget() = default;
    // Shows the export of `settings`.
    virtual void ShowSettings(const ExportSettings& settings) = 0;
    // A field of the dialog is not valid: says so and keeps the last picture.
    virtual void ShowProblem(const std::string& text) = 0;
};

}  // namespace glint
