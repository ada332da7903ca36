// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datetime/COleDateTime.h"
#include "dialog/UserLocale.h"
#include "export/ExportWarnings.h"
#include "export/FrameSchedule.h"

namespace glint {

// The lines under the preview's picture, the same in every view.

// "Frame 3 of 120: 14.07.2024 18:03:00", or "No frame" when the period gives none.
std::string PreviewFrameLine(int32_t frameNumber, int32_t frameCount, const COleDateTime& time,
                             const UserLocale& locale);
// "120 frames, 121.50 seconds, 56.2 KiB"; while the size is still counted, says so instead.
std::string PreviewSummaryLine(const FrameSchedule& schedule, std::optional<uint64_t> fileBytes,
                               const UserLocale& locale);
// The map's refusals and the export's warnings, one to a line.
std::string PreviewNotes(const std::vector<std::string>& mapMessages,
                         const std::vector<ExportWarning>& warnings);

}  // namespace glint
