// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportSizeCount.h"

#include <thread>

#include "engine/FrameCanvas.h"
#include "export/CreateAnimation.h"
#include "io/ByteSink.h"
#include "reporting/ExportProgress.h"
#include "reporting/StopRequest.h"

namespace glint {
namespace {

// One thread: the preview renders on the others.
constexpr int CountingWorkers = 1;

// Keeps only the sum of the sizes written; the counting thread alone uses it.
class CountingSink : public ByteSink {
public:
    void Write(const uint8_t*, size_t size) override { count += size; }
    uint64_t count = 0;
};

// The map's refusals are the preview's notes already.
class IgnoredMessages : public MessageSink {
public:
    void ShowMessage(const std::string&, MessageKind) override {}
};

}  // namespace

// Shared by the owner and the counting thread, so it must outlive the thread.
struct ExportSizeCount::Impl {
    StopRequest stop;
    std::thread thread;
};

ExportSizeCount::ExportSizeCount(const ExportSettings& settings,
                                 std::function<void(uint64_t bytes)> counted)
    : impl(std::make_unique<Impl>()) {
    // Settings and callback are held by the thread itself, so the caller's objects may go. Only
    // the stop request is a reference; it stays valid because the destructor joins before impl is
    // freed.
    impl->thread = std::thread([settings, counted = std::move(counted), &stop = impl->stop] {
        auto canvas = std::make_unique<FrameCanvas>();
        CountingSink sink;
        SilentProgress progress;
        IgnoredMessages messages;
        ExportOptions options;
        options.workers = CountingWorkers;
        options.stop = &stop;
        // Checked again, since a stop may arrive after CreateAnimation's last look at it.
        if (CreateAnimation(settings, *canvas, sink, progress, messages, options).Ok() &&
            !stop.Requested()) {
            counted(sink.count);
        }
    });
}

ExportSizeCount::~ExportSizeCount() {
    impl->stop.Request();
    // Waits for a callback already running, so the callback must not destroy this object: the
    // thread would join itself.
    impl->thread.join();
}

}  // namespace glint
