// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/ExportSettings.h"
#include "engine/FrameCanvas.h"
#include "engine/MessageSink.h"
#include "engine/Palette.h"
#include "export/FrameSchedule.h"

namespace glint {

// Any frame of an export on demand, with the pixels the export writes for it, and the file's
// size estimated from the frames rendered so far. Not thread-safe: one thread at a time.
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

    // Composes frame `frameNumber` (1 to the frame count) into `frame` and compresses it with
    // the encoder the export uses (compact or full); returns its size in bytes, 0 for a compact
    // frame that changes nothing.
    size_t RenderFrame(int32_t frameNumber, FrameCanvas& frame);
    // The whole file's size: exact once every frame was rendered (compact frames merged as the
    // export merges them), otherwise the frames not yet rendered counted at the mean size of
    // those that were. 0 before the first frame.
    uint64_t EstimatedFileSize() const;
    int32_t FramesMeasured() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace glint
