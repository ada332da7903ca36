// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MemoryExport.h"

#include "export/CreateAnimation.h"
#include "tests/support/MemorySink.h"
#include "tests/support/Recorders.h"

namespace glint::test {

// Runs CreateAnimation with a fresh canvas, an in-memory sink and recorded messages, then moves
// the results out. Bytes and messages are handed over even when the export fails, so callers check
// `written` before relying on the bytes.
MemoryExport ExportToMemory(const ExportSettings& settings, int workers, ExportProgress* progress) {
    FrameCanvas canvas;
    MemorySink sink;
    SilentProgress silent;
    RecordingMessages messages;
    MemoryExport exported;
    exported.written =
        CreateAnimation(settings, canvas, sink, progress != nullptr ? *progress : silent, messages,
                        {workers})
            .Ok();
    exported.bytes = std::move(sink.bytes);
    exported.messages = std::move(messages.texts);
    return exported;
}

}  // namespace glint::test
