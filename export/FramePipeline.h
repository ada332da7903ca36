// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "archive/StrikeArchive.h"
#include "engine/ColourOrder.h"
#include "engine/FrameCanvas.h"
#include "export/ExtrasPicture.h"
#include "export/FrameSchedule.h"
#include "exportsettings/ExportSettings.h"
#include "io/ByteSink.h"
#include "reporting/ExportProgress.h"
#include "reporting/StopRequest.h"

namespace glint {

// One frame as the export writes it: the static picture (map, rings, labels, crosshairs,
// captions), the clock of `frameTime` and the strike marks in StrikeColour.
void ComposeFrame(const FrameCanvas& staticPicture, const COleDateTime& frameTime,
                  const std::vector<CanvasPoint>& strikePixels, FrameCanvas& frame);

// Writes the frames of `schedule`, each composed from the static picture, the clock and the
// strikes of its window. The calling thread prepares the frames and writes them in order;
// `workers` threads compress them, so the bytes and the progress reports are those of a
// sequential export for any number of workers. A compact export (`compact` 1) writes each later
// frame as its change from the frame before, in the file indices of `fileColours`, and merges
// frames that change nothing into the one before. Stops early when `out` fails or `stop` (which
// may be null) is requested. Frames show the extras of `extras` when it has any.
void WriteFrames(const ExportSettings& settings, const FrameSchedule& schedule,
                 const FrameCanvas& staticPicture, const ColourOrder& fileColours,
                 StrikeArchive& archive, ByteSink& out, ExportProgress& progress, int workers,
                 const StopRequest* stop = nullptr, const ExtrasPlan& extras = {});

}  // namespace glint
