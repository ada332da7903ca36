// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePreview.h"

#include <unordered_map>
#include <vector>

#include "archive/StrikeArchive.h"
#include "engine/CompactFrameEncoder.h"
#include "engine/FrameCanvas.h"
#include "engine/GifFrameEncoder.h"
#include "export/CreateAnimation.h"
#include "export/FileColours.h"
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

// One rendered frame as the export would write it.
struct MeasuredFrame {
    uint32_t bytes = 0;
    bool unchanged = false;  // compact: the same picture as the frame before, merged into it
};

// The bytes of a frame that changes nothing, written when merging would overflow a delay.
uint64_t UnchangedFrameBytes() {
    std::vector<uint8_t> frame;
    AppendUnchangedFrame(1, frame);
    return frame.size();
}

}  // namespace

struct FramePreview::Impl {
    Impl(const ExportSettings& exportSettings, MessageSink& messages)
        : settings(exportSettings), archive(settings.dataDirectory) {
        SilentProgress progress;
        palette = DrawStaticPicture(settings, staticPicture, progress, messages);
        schedule = ScheduleFrames(settings);
        CountingSink head;
        WriteAnimationHead(settings, palette, head);
        headBytes = head.count + TrailerBytes;
        if (settings.compact == 1) {
            compactEncoder =
                std::make_unique<CompactFrameEncoder>(FileColourOrder(settings, staticPicture));
        }
    }

    // Compresses `frame`, the picture of frame `frameNumber`, as the export would.
    MeasuredFrame Compress(int32_t frameNumber, const FrameCanvas& frame) {
        frameBytes.clear();
        const int delay = FrameDelay(settings, schedule, frameNumber);
        MeasuredFrame result;
        if (!compactEncoder) {
            encoder.EncodeIndices(frame.Data(), delay, frameBytes);
        } else if (frameNumber == 1) {
            compactEncoder->EncodeFirstFrame(frame.Data(), delay, frameBytes);
        } else {
            result.unchanged = !compactEncoder->EncodeChange(PictureBefore(frameNumber).Data(),
                                                             frame.Data(), delay, frameBytes);
        }
        result.bytes = static_cast<uint32_t>(frameBytes.size());
        if (compactEncoder) {
            lastPicture = frame;
            lastNumber = frameNumber;
        }
        return result;
    }

    // The picture of the frame before `frameNumber`: kept from the last call when the frames are
    // played in turn, else composed again.
    const FrameCanvas& PictureBefore(int32_t frameNumber) {
        if (lastNumber != frameNumber - 1) {
            const COleDateTime before = FrameTime(settings, schedule, frameNumber - 1);
            archive.CollectStrikePixels(before, settings.persistenceMinutes, settings.zoom,
                                        strikePixels);
            ComposeFrame(staticPicture, before, strikePixels, lastPicture);
            lastNumber = frameNumber - 1;
        }
        return lastPicture;
    }

    // The frames' bytes once every frame was measured, merged as the compact export merges
    // frames that change nothing.
    uint64_t AllFramesBytes() const {
        uint64_t total = 0;
        int heldDelay = 0;
        for (int32_t number = 1; number <= schedule.frameCount; ++number) {
            const MeasuredFrame& frame = measured.at(number);
            const int delay = FrameDelay(settings, schedule, number);
            if (frame.unchanged && heldDelay + delay <= MaxFrameDelay) {
                heldDelay += delay;
                continue;
            }
            total += frame.unchanged ? UnchangedFrameBytes() : frame.bytes;
            heldDelay = delay;
        }
        return total;
    }

    ExportSettings settings;
    StrikeArchive archive;
    FrameCanvas staticPicture;
    Palette palette{};
    FrameSchedule schedule;
    uint64_t headBytes = 0;
    std::vector<CanvasPoint> strikePixels;
    GifFrameEncoder encoder;
    std::unique_ptr<CompactFrameEncoder> compactEncoder;  // for a compact export only
    FrameCanvas lastPicture;                              // compact: of frame `lastNumber`
    int32_t lastNumber = 0;
    std::vector<uint8_t> frameBytes;
    std::unordered_map<int32_t, MeasuredFrame> measured;  // by frame number
    uint64_t measuredTotal = 0;                           // merged frames count 0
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

size_t FramePreview::RenderFrame(int32_t frameNumber, FrameCanvas& frame) {
    Impl& state = *impl;
    const COleDateTime frameTime = FrameTimeOf(frameNumber);
    state.archive.CollectStrikePixels(frameTime, state.settings.persistenceMinutes,
                                      state.settings.zoom, state.strikePixels);
    ComposeFrame(state.staticPicture, frameTime, state.strikePixels, frame);
    const MeasuredFrame size = state.Compress(frameNumber, frame);
    auto [entry, added] = state.measured.try_emplace(frameNumber, size);
    if (!added) {
        state.measuredTotal -= entry->second.bytes;  // the archive may have changed since
        entry->second = size;
    }
    state.measuredTotal += size.bytes;
    return size.bytes;
}

uint64_t FramePreview::EstimatedFileSize() const {
    const Impl& state = *impl;
    if (state.measured.empty()) {
        return 0;
    }
    const auto count = static_cast<uint64_t>(state.measured.size());
    if (count == static_cast<uint64_t>(state.schedule.frameCount)) {
        return state.headBytes + state.AllFramesBytes();
    }
    const uint64_t unmeasured = static_cast<uint64_t>(state.schedule.frameCount) - count;
    return state.headBytes + state.measuredTotal + unmeasured * state.measuredTotal / count;
}

int32_t FramePreview::FramesMeasured() const {
    return static_cast<int32_t>(impl->measured.size());
}

}  // namespace glint
