// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePreview.h"

#include <unordered_map>
#include <vector>

#include "archive/StrikeArchive.h"
#include "engine/FrameCanvas.h"
#include "engine/GifFrameEncoder.h"
#include "export/CreateAnimation.h"
#include "export/FramePipeline.h"

namespace glint {
namespace {

constexpr uint64_t TrailerBytes = 1;

// Counts the bytes of the file's head without keeping them.
class CountingSink : public ByteSink {
public:
    void Write(const uint8_t*, size_t size) override { count += size; }
    uint64_t count = 0;
};

}  // namespace

struct FramePreview::Impl {
    Impl(const ExportSettings& exportSettings, MessageSink& messages)
        : settings(exportSettings), archive(settings.dataDirectory) {
        SilentProgress progress;
        FrameCanvas canvas;
        palette = DrawStaticPicture(settings, canvas, progress, messages);
        CanvasToRowIndices(canvas, staticPicture.Data());
        schedule = ScheduleFrames(settings);
        CountingSink head;
        WriteAnimationHead(settings, palette, head);
        headBytes = head.count + TrailerBytes;
    }

    ExportSettings settings;
    StrikeArchive archive;
    FrameImage staticPicture;
    Palette palette{};
    FrameSchedule schedule;
    uint64_t headBytes = 0;
    std::vector<CanvasPoint> strikePixels;
    GifFrameEncoder encoder;
    std::vector<uint8_t> frameBytes;
    std::unordered_map<int32_t, uint32_t> measured;  // frame number to compressed size
    uint64_t measuredTotal = 0;
};

FramePreview::FramePreview(const ExportSettings& settings, MessageSink& messages)
    : impl(std::make_unique<Impl>(settings, messages)) {}

FramePreview::~FramePreview() = default;

const FrameSchedule& FramePreview::Schedule() const {
    return impl->schedule;
}

const Palette& FramePreview::Colours() const {
    return impl->palette;
}

COleDateTime FramePreview::FrameTimeOf(int32_t frameNumber) const {
    return FrameTime(impl->settings, impl->schedule, frameNumber);
}

size_t FramePreview::RenderFrame(int32_t frameNumber, FrameImage& frame) {
    Impl& state = *impl;
    const COleDateTime frameTime = FrameTimeOf(frameNumber);
    state.archive.CollectStrikePixels(frameTime, state.settings.persistenceMinutes,
                                      state.settings.zoom, state.strikePixels);
    ComposeFrame(state.staticPicture, frameTime, state.strikePixels, frame);
    state.frameBytes.clear();
    state.encoder.EncodeIndices(
        frame.Data(), FrameDelay(state.settings, state.schedule, frameNumber), state.frameBytes);
    const auto size = static_cast<uint32_t>(state.frameBytes.size());
    auto [entry, added] = state.measured.try_emplace(frameNumber, size);
    if (!added) {
        state.measuredTotal -= entry->second;  // the archive may have changed since
        entry->second = size;
    }
    state.measuredTotal += size;
    return size;
}

uint64_t FramePreview::EstimatedFileSize() const {
    const Impl& state = *impl;
    if (state.measured.empty()) {
        return 0;
    }
    const auto count = static_cast<uint64_t>(state.measured.size());
    const uint64_t unmeasured = static_cast<uint64_t>(state.schedule.frameCount) - count;
    return state.headBytes + state.measuredTotal + unmeasured * state.measuredTotal / count;
}

int32_t FramePreview::FramesMeasured() const {
    return static_cast<int32_t>(impl->measured.size());
}

}  // namespace glint
