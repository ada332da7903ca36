// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "export/FrameSchedule.h"
#include "exportsettings/ExportSettings.h"
#include "reporting/MessageSink.h"

namespace glint {

// Any frame of an export on demand, with the pixels the export writes for it (ExportSizeCount
// tells the file's size). Not thread-safe: one thread at a time.
class FramePreview {
public:
    // Draws the static picture of `settings` as the export does; map problems go to `messages`.
    FramePreview(const ExportSettings& settings, MessageSink& messages);
    ~FramePreview();
    FramePreview(const FramePreview&) = delete;
    FramePreview& operator=(const FramePreview&) = delete;

    const FrameSchedule& Schedule() const;
    const Palette& Colours() const;
    COleDateTime FrameTimeOf(int32_t frameNumber) const;

    // Composes frame `frameNumber` (1 to the frame count) into `frame`.
    void RenderFrame(int32_t frameNumber, FrameCanvas& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace glint
