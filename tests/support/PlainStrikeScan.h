// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "archive/StrikeArchive.h"
#include "datetime/COleDateTime.h"
#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"

namespace glint::test {

// The slow, obvious reference for the loaded archive: reads the daily files of the window
// from disk on every call and marks their strikes on the canvas.
void PlotStrikesPlainly(const ExportSettings& settings, const COleDateTime& frameTime,
                        FrameCanvas& canvas);

// One pass over the daily file of `date`: marks every strike whose time lies in [lower, upper]
// (no upper bound when empty) and whose pixel at `zoom` lies on the map.
void ScanDailyFilePlainly(const std::string& dataDirectory, const COleDateTime& date, int32_t lower,
                          std::optional<int32_t> upper, int zoom, FrameCanvas& canvas);

// Gives a pixel the strike colour.
void MarkStrikePixel(uint8_t& value);

// Marks the strikes the archive collects for the window ending at `frameTime` on the canvas.
void PlotArchiveStrikes(StrikeArchive& archive, const COleDateTime& frameTime,
                        int persistenceMinutes, int zoom, FrameCanvas& canvas);

}  // namespace glint::test
