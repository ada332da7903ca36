// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "archive/StrikeArchive.h"
#include "engine/ExportProgress.h"
#include "engine/ExportSettings.h"
#include "export/FrameTimeline.h"
#include "io/ByteSink.h"

namespace glint {

// One frame as the export writes it, in row order: the static picture, the clock of
// `frameTime` and the strike marks (row-order pixel indices) as StrikeColour.
void ComposeFrame(const std::vector<uint8_t>& staticRows, const COleDateTime& frameTime,
                  const std::vector<uint32_t>& strikePixels, uint8_t* rows);

// Runs the frame timeline of one export. Frames are composed from the static picture (map,
// rings, labels, crosshairs, captions; in row order, no marks), the window's strike marks and
// the clock, then compressed, on `workers` threads; the calling thread collects the strike
// windows, writes the frames in order and reports progress, so the bytes and the progress calls
// are those of a sequential export for any number of workers. A compact export (`compact` 1)
// writes each later frame as its change from the frame before and merges frames that change
// nothing into the one before. Stops early when `out` fails.
void RunFrameTimeline(const ExportSettings& settings, const FrameTimeline& timeline,
                      const std::vector<uint8_t>& staticRows, StrikeArchive& archive, ByteSink& out,
                      ExportProgress& progress, int workers);

}  // namespace glint
