// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePipeline.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "drawing/Captions.h"
#include "engine/CompactFrameEncoder.h"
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
    // A compact export also composes the frame before (none for the first frame).
    bool hasPrevious = false;
    COleDateTime previousTime;
    std::vector<uint32_t> previousStrikePixels;
    std::vector<uint8_t> bytes;  // the compressed frame
    bool unchanged = false;      // compact: the same picture as the frame before; no bytes
    bool done = false;
};

// What one thread needs to compose and compress frames; allocated once per export.
class FrameComposer {
public:
    FrameComposer(const std::vector<uint8_t>& staticPicture, bool compact)
        : staticRows(staticPicture), rows(CanvasPixels) {
        if (compact) {
            compactEncoder = std::make_unique<CompactFrameEncoder>();
            previousRows.resize(CanvasPixels);
        } else {
            encoder = std::make_unique<GifFrameEncoder>();
        }
    }

    void Compose(FrameJob& job) {
        ComposeFrame(staticRows, job.frameTime, job.strikePixels, rows.data());
        job.bytes.clear();
        job.unchanged = false;
        if (encoder) {
            encoder->ResetEncoder();
            encoder->EncodeIndices(rows.data(), job.delay, job.bytes);
        } else if (!job.hasPrevious) {
            compactEncoder->EncodeFirstFrame(rows.data(), job.delay, job.bytes);
        } else {
            ComposeFrame(staticRows, job.previousTime, job.previousStrikePixels,
                         previousRows.data());
            job.unchanged = !compactEncoder->EncodeChange(previousRows.data(), rows.data(),
                                                          job.delay, job.bytes);
        }
    }

private:
    const std::vector<uint8_t>& staticRows;
    std::vector<uint8_t> rows;
    std::vector<uint8_t> previousRows;
    std::unique_ptr<GifFrameEncoder> encoder;
    std::unique_ptr<CompactFrameEncoder> compactEncoder;
};

// Writes compact frames in order, holding the latest back so that the frames after it that
// change nothing add their delays to it (up to the longest delay a frame can hold).
class MergingWriter {
public:
    explicit MergingWriter(ByteSink& file) : out(file) {}

    void Add(const FrameJob& job) {
        if (job.unchanged && held && heldDelay + job.delay <= MaxFrameDelay) {
            heldDelay += job.delay;
            return;
        }
        Flush();
        if (job.unchanged) {
            AppendUnchangedFrame(job.delay, heldBytes);
        } else {
            heldBytes.assign(job.bytes.begin(), job.bytes.end());
        }
        heldDelay = job.delay;
        held = true;
    }

    void Flush() {
        if (held) {
            SetFrameDelay(heldBytes, heldDelay);
            out.Write(heldBytes);
            heldBytes.clear();
            held = false;
        }
    }

private:
    ByteSink& out;
    std::vector<uint8_t> heldBytes;
    int heldDelay = 0;
    bool held = false;
};

class Timeline {
public:
    Timeline(const ExportSettings& exportSettings, const FrameTimeline& frameTimeline,
             StrikeArchive& strikes, ByteSink& file, ExportProgress& exportProgress)
        : settings(exportSettings),
          timeline(frameTimeline),
          archive(strikes),
          out(file),
          progress(exportProgress),
          merging(file) {}

    bool Compact() const { return settings.compact == 1; }

    // Fills the job of frame `frameNumber`: its time, delay and strike window. Frames are
    // prepared in order, so the window of the frame before is at hand for a compact export.
    void Prepare(FrameJob& job, int32_t frameNumber) {
        job.frameNumber = frameNumber;
        job.frameTime = FrameTime(settings, timeline, frameNumber);
        const bool isLast = frameNumber == timeline.frameCount;
        job.delay = (isLast ? settings.lastFrameDelay : settings.frameDelay) & 0xFFFF;
        archive.CollectStrikePixels(job.frameTime, settings.persistenceMinutes, settings.zoom,
                                    job.strikePixels);
        if (Compact()) {
            job.hasPrevious = frameNumber > 1;
            job.previousTime = previousTime;
            job.previousStrikePixels.assign(previousStrikePixels.begin(),
                                            previousStrikePixels.end());
            previousTime = job.frameTime;
            previousStrikePixels.assign(job.strikePixels.begin(), job.strikePixels.end());
        }
        job.done = false;
    }

    // Reports and writes a finished frame; false when the output has failed.
    bool Write(const FrameJob& job) {
        if (Compact()) {
            merging.Add(job);
        } else {
            out.Write(job.bytes);
        }
        progress.FrameWritten(job.frameNumber, timeline.frameCount);
        return out.Error().empty();
    }

    // Writes what is still held back once the frames are done.
    void Finish() { merging.Flush(); }

    int32_t FrameCount() const { return timeline.frameCount; }

private:
    const ExportSettings& settings;
    const FrameTimeline& timeline;
    StrikeArchive& archive;
    ByteSink& out;
    ExportProgress& progress;
    MergingWriter merging;
    COleDateTime previousTime;
    std::vector<uint32_t> previousStrikePixels;
};

void RunSequential(Timeline& timeline, const std::vector<uint8_t>& staticRows) {
    FrameComposer composer(staticRows, timeline.Compact());
    FrameJob job;
    for (int32_t frame = 1; frame <= timeline.FrameCount(); ++frame) {
        timeline.Prepare(job, frame);
        composer.Compose(job);
        if (!timeline.Write(job)) {
            return;
        }
    }
    timeline.Finish();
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
            FrameComposer composer(staticRows, timeline.Compact());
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
    bool written = true;
    for (int32_t nextToWrite = 1; nextToWrite <= frameCount && written; ++nextToWrite) {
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
        written = timeline.Write(job);
    }
    if (written) {
        timeline.Finish();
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
