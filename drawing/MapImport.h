// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "reporting/ExportProgress.h"
#include "reporting/MessageSink.h"

namespace glint {

// Imports the background bitmap of the range `zoom` (640 x 480, 4-bit, uncompressed Windows
// bitmap) into every canvas pixel and returns its colour table in GIF order. Returns nothing,
// with the canvas untouched, when there is no map for the range or the file fails a test; a
// failed test is reported to `messages` as an error.
std::optional<Palette> LoadBackgroundMap(const ExportSettings& settings, FrameCanvas& canvas,
                                         ExportProgress& progress, MessageSink& messages);

}  // namespace glint
