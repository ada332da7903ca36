// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "io/Status.h"
#include "reporting/ExportProgress.h"

namespace glint {

// Imports the background bitmap of the range `zoom` (640 x 480, 4-bit, uncompressed Windows
// bitmap) into every canvas pixel and returns its colour table in GIF order; nothing when the
// range has no map. Fails with the message of the first failed test, the canvas untouched.
[[nodiscard]] Expected<std::optional<Palette>> LoadBackgroundMap(const ExportSettings& settings,
                                                                 FrameCanvas& canvas,
                                                                 ExportProgress& progress);

}  // namespace glint
