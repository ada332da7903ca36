// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewWorker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "dialog/PreviewTexts.h"
#include "engine/FrameCanvas.h"
#include "export/ExportSizeCount.h"
#include "export/ExportWarnings.h"
#include "export/FramePreview.h"

namespace glint {
namespace {

// Renders preview frames away from the interface thread. SetSettings and RequestFrame leave the
// newest wish in members guarded by `mutex`, set `pending` and wake Run, which takes everything in
// one locked step, rebuilds the preview if settings came, renders one frame and posts the result
// back to this object's thread. The renderer, the canvas and the version number are locals of Run,
// so rendering goes on without the lock and callers do not wait for it.
QImage ToImage(const FrameCanvas& frame, const Palette& palette) {
    QImage image(CanvasWidth, CanvasHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int entry = 0; entry < PaletteEntries; ++entry) {
        colours.append(qRgb(palette[entry * 3], palette[entry * 3 + 1], palette[entry * 3 + 2]));
    }
    image.setColorTable(colours);
    for (int y = 0; y < CanvasHeight; ++y) {
        std::memcpy(image.scanLine(y), frame.Data() + static_cast<size_t>(y) * CanvasWidth,
                    CanvasWidth);
    }
    return image;
}

}  // namespace

// `thread` is declared last in the class, so the mutex, the condition variable and the flags exist
// before Run first touches them.
PreviewWorker::PreviewWorker() : thread([this] { Run(); }) {}

PreviewWorker::~PreviewWorker() {
    {
        // Set under the lock, so the change cannot fall between Run's test of the flags and its
        // going to sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void PreviewWorker::SetSettings(const ExportSettings& settings) {
    {
        std::lock_guard lock(mutex);
        newSettings = settings;
        pending = true;
    }
    wake.notify_one();
}

void PreviewWorker::RequestFrame(int32_t frameNumber) {
    {
        std::lock_guard lock(mutex);
        requestedFrame = frameNumber;
        pending = true;
    }
    wake.notify_one();
}

void PreviewWorker::Run() {
    std::unique_ptr<FramePreview> preview;
    std::unique_ptr<ExportSizeCount> sizeCount;  // stopped when the settings change
    FrameCanvas picture;
    ExportSettings settings;
    QString notes;
    uint64_t version = 0;
    for (;;) {
        std::optional<ExportSettings> changed;
        int32_t frame = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || pending; });
            if (stopping) {
                return;
            }
            // The swap leaves `newSettings` empty, so a later request for another frame alone does
            // not rebuild the preview.
            changed.swap(newSettings);
            frame = requestedFrame;
            pending = false;
        }
        if (changed) {
            settings = std::move(*changed);
            CollectedMessages mapMessages;  // notes of the preview, not boxes
            sizeCount.reset();
            preview = std::make_unique<FramePreview>(settings, mapMessages);
            notes = QString::fromStdString(
                PreviewNotes(mapMessages.texts, CheckExportSettings(settings)));
            ++version;
            // `counted` is a copy of the version at this moment; a size that arrives after further
            // changes still names the settings it was counted for.
            sizeCount = std::make_unique<ExportSizeCount>(
                settings, [this, counted = version](uint64_t bytes) {
                    QMetaObject::invokeMethod(
                        this, [this, counted, bytes] { emit SizeCounted(counted, bytes); },
                        Qt::QueuedConnection);
                });
        }
        // A frame was asked for before any settings came. The number stays in `requestedFrame` and
        // is used once they do.
        if (!preview) {
            continue;
        }
        PreviewFrame result;
        result.settingsVersion = version;
        result.schedule = preview->Schedule();
        result.notes = notes;
        if (result.schedule.frameCount >= 1) {
            // The number may date from a longer schedule: 50 with 20 frames left renders frame 20,
            // and 20 is what the result reports.
            frame = std::clamp(frame, 1, result.schedule.frameCount);
            preview->RenderFrame(frame, picture);
            result.frameNumber = frame;
            result.image = ToImage(picture, preview->Colours());
            result.frameTime = preview->FrameTimeOf(frame);
            result.frameDelay = FrameDelay(settings, result.schedule, frame);
        }
        QMetaObject::invokeMethod(
            this, [this, result] { emit FrameReady(result); }, Qt::QueuedConnection);
    }
}

}  // namespace glint
