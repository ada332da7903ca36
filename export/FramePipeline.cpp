// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FramePipeline.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "drawing/Captions.h"
#include "engine/CompactFrameEncoder.h"
#include "engine/GifFrameEncoder.h"
#include "engine/Palette.h"
#include "export/ExtrasComposer.h"
#include "export/FrameComposer.h"

namespace glint {
namespace {

// Frames in flight per worker: enough to keep every worker busy while the writer catches up.
constexpr int SlotsPerWorker = 2;

// One frame on its way from the schedule to the file.
struct Frame {
    int32_t number = 0;
    COleDateTime time;
    int delay = 0;
    FrameCanvas picture;
    CanvasRect changed;               // where the picture differs from the frame before
    bool changeKnown = false;         // whether `changed` says so
    const Frame* previous = nullptr;  // compact: the frame before, if any, to compare with
    std::vector<uint8_t> bytes;       // the compressed frame
    bool unchanged = false;           // compact: the same picture as the frame before; no bytes
    bool done = false;                // in a parallel run, the queue's to guard
};

// Compresses frames on one thread; allocated once per thread and export.
class FrameCompressor {
public:
    FrameCompressor(bool compact, const ColourOrder& fileColours) {
        if (compact) {
            compactEncoder = std::make_unique<CompactFrameEncoder>(fileColours);
        } else {
            encoder = std::make_unique<GifFrameEncoder>();
        }
    }

    // A compact frame is compressed as its change from the frame before, if any.
    void Compress(Frame& frame) {
        frame.bytes.clear();
        frame.unchanged = false;
        if (encoder) {
            encoder->EncodeFrame(frame.picture, frame.delay, frame.bytes);
        } else if (frame.previous == nullptr) {
            compactEncoder->EncodeFirstFrame(frame.picture, frame.delay, frame.bytes);
        } else if (frame.changeKnown) {
            frame.unchanged = !compactEncoder->EncodeChange(
                frame.previous->picture, frame.picture, frame.changed, frame.delay, frame.bytes);
        } else {
            frame.unchanged = !compactEncoder->EncodeChange(frame.previous->picture, frame.picture,
                                                            frame.delay, frame.bytes);
        }
    }

private:
    std::unique_ptr<GifFrameEncoder> encoder;
    std::unique_ptr<CompactFrameEncoder> compactEncoder;
};

// Writes compact frames in order, holding the latest back so that the frames after it that
// change nothing add their delays to it (up to the longest delay a frame can hold).
class MergingWriter {
public:
    explicit MergingWriter(ByteSink& file) : out(file) {}

    void Add(const Frame& frame) {
        if (frame.unchanged && held && heldDelay + frame.delay <= MaxFrameDelay) {
            heldDelay += frame.delay;
            return;
        }
        Flush();
        if (frame.unchanged) {
            AppendUnchangedFrame(frame.delay, heldBytes);
        } else {
            heldBytes.assign(frame.bytes.begin(), frame.bytes.end());
        }
        heldDelay = frame.delay;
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

// The steps of one frame: Prepare (time, pause, picture), then a compressor's Compress, then
// Write. Prepare and Write run on the calling thread in frame order, since each picture is
// made from the one before and the file takes frames in order; compressing runs on any thread.
class FrameSteps {
public:
    FrameSteps(const ExportSettings& exportSettings, const FrameSchedule& frameSchedule,
               const FrameCanvas& staticPicture, const ColourOrder& colourOrder,
               StrikeArchive& strikes, ByteSink& file, ExportProgress& exportProgress,
               const StopRequest* stopRequest, const ExtrasPlan& extras)
        : settings(exportSettings),
          schedule(frameSchedule),
          composer(staticPicture, strikes, settings.persistenceMinutes, settings.zoom),
          extrasComposer(extras.Active() ? std::make_unique<ExtrasComposer>(staticPicture, strikes,
                                                                            settings, extras)
                                         : nullptr),
          fileColours(colourOrder),
          out(file),
          progress(exportProgress),
          stop(stopRequest),
          merging(file) {}

    bool Compact() const { return settings.compact == 1; }
    const ColourOrder& FileColours() const { return fileColours; }
    bool Stopped() const { return stop != nullptr && stop->Requested(); }
    const StopRequest* Stop() const { return stop; }
    int32_t FrameCount() const { return schedule.frameCount; }

    // The frame's time, pause and picture. `previous` is the frame before, which a compact
    // frame is compared with.
    void Prepare(Frame& frame, int32_t number, const Frame* previous) {
        frame.number = number;
        frame.time = FrameTime(settings, schedule, number);
        frame.delay = FrameDelay(settings, schedule, number);
        frame.changeKnown =
            extrasComposer ? extrasComposer->ComposeNext(frame.time, frame.picture, frame.changed)
                           : composer.ComposeNext(frame.time, frame.picture, frame.changed);
        frame.previous = Compact() ? previous : nullptr;
    }

    // Writes a compressed frame and reports it; false when the output has failed.
    bool Write(const Frame& frame) {
        if (Compact()) {
            merging.Add(frame);
        } else {
            out.Write(frame.bytes);
        }
        progress.FrameWritten(frame.number, schedule.frameCount);
        return out.WriteStatus().Ok();
    }

    // Writes what is still held back once the frames are done.
    void Finish() { merging.Flush(); }

private:
    const ExportSettings& settings;
    const FrameSchedule& schedule;
    FrameComposer composer;
    std::unique_ptr<ExtrasComposer> extrasComposer;  // in place of `composer` for extras
    ColourOrder fileColours;
    ByteSink& out;
    ExportProgress& progress;
    const StopRequest* stop;
    MergingWriter merging;
};

void RunSequential(FrameSteps& steps) {
    FrameCompressor compressor(steps.Compact(), steps.FileColours());
    std::array<Frame, 2> frames;  // this frame and the one before
    for (int32_t number = 1; number <= steps.FrameCount(); ++number) {
        if (steps.Stopped()) {
            return;
        }
        Frame& frame = frames[static_cast<size_t>(number % 2)];
        const Frame& before = frames[static_cast<size_t>((number - 1) % 2)];
        steps.Prepare(frame, number, number > 1 ? &before : nullptr);
        compressor.Compress(frame);
        if (!steps.Write(frame)) {
            return;
        }
    }
    steps.Finish();
}

// Frames wait in slots for a worker and then for the writer. A frame's picture must outlive
// the compression of the frame after it, which a compact export compares against it.
class FrameSlots {
public:
    explicit FrameSlots(int workers) : frames(static_cast<size_t>(workers * SlotsPerWorker + 1)) {}

    Frame& operator[](int32_t number) {
        return frames[static_cast<size_t>(number) % frames.size()];
    }
    // Whether frame `number` may be prepared while `oldestUnwritten` is not written yet.
    bool HasRoomFor(int32_t number, int32_t oldestUnwritten) const {
        return number - oldestUnwritten < static_cast<int32_t>(frames.size()) - 1;
    }

private:
    std::vector<Frame> frames;
};

// Hands frames to worker threads that compress them, and waits for them.
class CompressionQueue {
public:
    CompressionQueue(int workers, bool compact, const ColourOrder& fileColours,
                     const StopRequest* stopRequest)
        : stop(stopRequest) {
        threads.reserve(static_cast<size_t>(workers));
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([this, compact, fileColours] { Work(compact, fileColours); });
        }
    }

    ~CompressionQueue() {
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

    void Submit(Frame& frame) {
        {
            std::lock_guard lock(mutex);
            frame.done = false;
            queue.push_back(&frame);
        }
        workReady.notify_one();
    }

    void WaitFor(const Frame& frame) {
        std::unique_lock lock(mutex);
        frameDone.wait(lock, [&] { return frame.done; });
    }

private:
    void Work(bool compact, const ColourOrder& fileColours) {
        FrameCompressor compressor(compact, fileColours);
        for (;;) {
            Frame* frame = nullptr;
            {
                std::unique_lock lock(mutex);
                workReady.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty()) {
                    return;
                }
                frame = queue.front();
                queue.pop_front();
            }
            if (stop != nullptr && stop->Requested()) {
                // Nobody will write it: only say it is done, so that no one waits for it.
                MarkDone(*frame);
                continue;
            }
            compressor.Compress(*frame);
            MarkDone(*frame);
        }
    }

    void MarkDone(Frame& frame) {
        {
            std::lock_guard lock(mutex);
            frame.done = true;
        }
        frameDone.notify_one();
    }

    std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable frameDone;
    std::deque<Frame*> queue;
    bool stopping = false;
    const StopRequest* stop;
    std::vector<std::thread> threads;
};

void RunParallel(FrameSteps& steps, int workers) {
    FrameSlots slots(workers);
    CompressionQueue compressing(workers, steps.Compact(), steps.FileColours(), steps.Stop());
    const int32_t frameCount = steps.FrameCount();
    int32_t nextToPrepare = 1;
    for (int32_t nextToWrite = 1; nextToWrite <= frameCount; ++nextToWrite) {
        if (steps.Stopped()) {
            return;
        }
        while (nextToPrepare <= frameCount && slots.HasRoomFor(nextToPrepare, nextToWrite)) {
            const Frame* before = nextToPrepare > 1 ? &slots[nextToPrepare - 1] : nullptr;
            steps.Prepare(slots[nextToPrepare], nextToPrepare, before);
            compressing.Submit(slots[nextToPrepare]);
            ++nextToPrepare;
        }
        compressing.WaitFor(slots[nextToWrite]);
        if (!steps.Write(slots[nextToWrite])) {
            return;
        }
    }
    steps.Finish();
}

}  // namespace

void ComposeFrame(const FrameCanvas& staticPicture, const COleDateTime& frameTime,
                  const std::vector<CanvasPoint>& strikePixels, FrameCanvas& frame) {
    std::copy_n(staticPicture.Data(), CanvasPixels, frame.Data());
    DrawFrameClock(frame, frameTime);
    for (const CanvasPoint pixel : strikePixels) {
        frame.At(pixel.x, pixel.y) = StrikeColour;
    }
}

void WriteFrames(const ExportSettings& settings, const FrameSchedule& schedule,
                 const FrameCanvas& staticPicture, const ColourOrder& fileColours,
                 StrikeArchive& archive, ByteSink& out, ExportProgress& progress, int workers,
                 const StopRequest* stop, const ExtrasPlan& extras) {
    FrameSteps steps(settings, schedule, staticPicture, fileColours, archive, out, progress, stop,
                     extras);
    const int useful = static_cast<int>(std::min<int32_t>(workers, schedule.frameCount));
    if (useful <= 1) {
        RunSequential(steps);
    } else {
        RunParallel(steps, useful);
    }
}

}  // namespace glint
