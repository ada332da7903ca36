// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePipeline.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "drawing/Captions.h"
#include "engine/GifFrameEncoder.h"
#include "engine/Palette.h"

namespace glint {
namespace {

// Frames in flight per worker: enough to keep every worker busy while the writer catches up.
constexpr int SlotsPerWorker = 2;

struct FrameJob {
    int32_t frameNumber = 0;
    COleDateTime frameTime;
    int delay = 0;
    std::vector<uint32_t> strikePixels;  // row-order indices
    std::vector<uint8_t> bytes;          // the compressed frame
    bool done = false;
};

// What one thread needs to compose and compress frames; allocated once per export.
class FrameComposer {
public:
    explicit FrameComposer(const std::vector<uint8_t>& staticRows)
        : staticRows(staticRows), rows(CanvasPixels) {}

    void Compose(FrameJob& job) {
        ComposeFrame(staticRows, job.frameTime, job.strikePixels, rows.data());
        job.bytes.clear();
        encoder.ResetEncoder();
        encoder.EncodeIndices(rows.data(), job.delay, job.bytes);
    }

private:
    const std::vector<uint8_t>& staticRows;
    std::vector<uint8_t> rows;
    GifFrameEncoder encoder;
};

class Timeline {
public:
    Timeline(const ExportSettings& settings, const FrameTimeline& timeline, StrikeArchive& archive,
             ByteSink& out, ExportProgress& progress)
        : settings(settings), timeline(timeline), archive(archive), out(out), progress(progress) {}

    // Fills the job of frame `frameNumber`: its time, delay and strike window.
    void Prepare(FrameJob& job, int32_t frameNumber) {
        job.frameNumber = frameNumber;
        job.frameTime = FrameTime(settings, timeline, frameNumber);
        const bool isLast = frameNumber == timeline.frameCount;
        job.delay = (isLast ? settings.lastFrameDelay : settings.frameDelay) & 0xFFFF;
        archive.CollectStrikePixels(job.frameTime, settings.persistenceMinutes, settings.zoom,
                                    job.strikePixels);
        job.done = false;
    }

    // Reports and writes a finished frame; false when the output has failed.
    bool Write(const FrameJob& job) {
        char text[64];
        std::snprintf(text, sizeof text, "Progress: adding frame %i of %i", job.frameNumber,
                      timeline.frameCount);
        progress.SetItemText(ProgressItem::Progress, text);
        progress.SetBarPosition(job.frameNumber);
        out.Write(job.bytes);
        progress.FrameDone();
        return out.Error().empty();
    }

    int32_t FrameCount() const { return timeline.frameCount; }

private:
    const ExportSettings& settings;
    const FrameTimeline& timeline;
    StrikeArchive& archive;
    ByteSink& out;
    ExportProgress& progress;
};

void RunSequential(Timeline& timeline, const std::vector<uint8_t>& staticRows) {
    FrameComposer composer(staticRows);
    FrameJob job;
    for (int32_t frame = 1; frame <= timeline.FrameCount(); ++frame) {
        timeline.Prepare(job, frame);
        composer.Compose(job);
        if (!timeline.Write(job)) {
            return;
        }
    }
}

void RunParallel(Timeline& timeline, const std::vector<uint8_t>& staticRows, int workers) {
    const int slotCount = workers * SlotsPerWorker;
    std::vector<FrameJob> slots(static_cast<size_t>(slotCount));
    std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable frameDone;
    std::deque<FrameJob*> queue;
    bool stopping = false;

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            FrameComposer composer(staticRows);
            for (;;) {
                FrameJob* job = nullptr;
                {
                    std::unique_lock lock(mutex);
                    workReady.wait(lock, [&] { return stopping || !queue.empty(); });
                    if (queue.empty()) {
                        return;
                    }
                    job = queue.front();
                    queue.pop_front();
                }
                composer.Compose(*job);
                {
                    std::lock_guard lock(mutex);
                    job->done = true;
                }
                frameDone.notify_one();
            }
        });
    }

    const int32_t frameCount = timeline.FrameCount();
    int32_t nextToSubmit = 1;
    for (int32_t nextToWrite = 1; nextToWrite <= frameCount; ++nextToWrite) {
        // Strike windows come from the calling thread, so workers never touch files.
        while (nextToSubmit <= frameCount && nextToSubmit - nextToWrite < slotCount) {
            FrameJob& job = slots[static_cast<size_t>(nextToSubmit % slotCount)];
            timeline.Prepare(job, nextToSubmit);
            {
                std::lock_guard lock(mutex);
                queue.push_back(&job);
            }
            workReady.notify_one();
            ++nextToSubmit;
        }
        FrameJob& job = slots[static_cast<size_t>(nextToWrite % slotCount)];
        {
            std::unique_lock lock(mutex);
            frameDone.wait(lock, [&] { return job.done; });
        }
        if (!timeline.Write(job)) {
            break;
        }
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    workReady.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

void ComposeFrame(const std::vector<uint8_t>& staticRows, const COleDateTime& frameTime,
                  const std::vector<uint32_t>& strikePixels, uint8_t* rows) {
    std::memcpy(rows, staticRows.data(), CanvasPixels);
    ClockPatch clock;
    RenderFrameClock(frameTime, clock);
    for (int y = 0; y < ClockArea::Height; ++y) {
        std::memcpy(&rows[(ClockArea::Top + y) * CanvasWidth + ClockArea::Left],
                    &clock[y * ClockArea::Width], ClockArea::Width);
    }
    for (const uint32_t pixel : strikePixels) {
        rows[pixel] = StrikeColour;
    }
}

void RunFrameTimeline(const ExportSettings& settings, const FrameTimeline& frameTimeline,
                      const std::vector<uint8_t>& staticRows, StrikeArchive& archive, ByteSink& out,
                      ExportProgress& progress, int workers) {
    Timeline timeline(settings, frameTimeline, archive, out, progress);
    const int useful = static_cast<int>(std::min<int32_t>(workers, frameTimeline.frameCount));
    if (useful <= 1) {
        RunSequential(timeline, staticRows);
    } else {
        RunParallel(timeline, staticRows, useful);
    }
}

}  // namespace glint
