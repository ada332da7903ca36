// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePreview.h"

#include <vector>

#include "archive/StrikeArchive.h"
#include "engine/FrameCanvas.h"
#include "export/CreateAnimation.h"
#include "export/ExtrasComposer.h"
#include "export/FramePipeline.h"

namespace glint {

// Keeps what the frames of one export have in common and composes single frames from it on
// request. Construction draws the static picture and works out the schedule once. RenderFrame then
// turns a frame number into its time and either leaves the frame to the extras composer or
// collects the strikes of that time's window and draws them over the static picture.
struct FramePreview::Impl {
    Impl(const ExportSettings& exportSettings, MessageSink& messages)
        : settings(exportSettings), archive(settings.dataDirectory) {
        SilentProgress progress;
        palette = DrawStaticPicture(settings, staticPicture, progress, messages);
        extras = PlanExtras(settings);
        // Extras go onto the static picture before the composer is built from it. Without extras
        // the composer stays null, which sends RenderFrame down the plain path.
        if (extras.Active()) {
            DrawExtras(settings, extras, staticPicture, palette);
            composer = std::make_unique<ExtrasComposer>(staticPicture, archive, settings, extras);
        }
        schedule = ScheduleFrames(settings);
    }

    // Must stay declared before `archive`, which is initialised from this copy's data directory.
    ExportSettings settings;
    StrikeArchive archive;
    FrameCanvas staticPicture;
    Palette palette{};
    FrameSchedule schedule;
    std::vector<CanvasPoint> strikePixels;
    ExtrasPlan extras;
    std::unique_ptr<ExtrasComposer> composer;  // frames with extras, each from nothing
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

// With rate 60 and delay 100 the step is 360000 hundredths, so frame 3 shows the start plus 7200
// seconds.
COleDateTime FramePreview::FrameTimeOf(int32_t frameNumber) const {
    return FrameTime(impl->settings, impl->schedule, frameNumber);
}

void FramePreview::RenderFrame(int32_t frameNumber, FrameCanvas& frame) {
    Impl& state = *impl;
    const COleDateTime frameTime = FrameTimeOf(frameNumber);
    if (state.composer) {
        state.composer->ComposeAlone(frameTime, frame);
        return;
    }
    state.archive.CollectStrikePixels(frameTime, state.settings.persistenceMinutes,
                                      state.settings.zoom, state.strikePixels);
    ComposeFrame(state.staticPicture, frameTime, state.strikePixels, frame);
}

}  // namespace glint
