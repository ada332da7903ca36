// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "io/Status.h"
#include "reporting/ExportProgress.h"
#include "reporting/MessageSink.h"

namespace glint::test {

// Shows a failure as the front ends show it (a warning), so that a test reads it in order with
// the messages of the calls before it.
inline void ShowFailure(const Status& outcome, MessageSink& messages) {
    if (!outcome.Ok()) {
        messages.ShowMessage(outcome.Message(), MessageKind::Warning);
    }
}

// Keeps every message it is shown, in order.
class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    // The first line of each message: the part a box shows above its reason.
    std::vector<std::string> FirstLines() const {
        std::vector<std::string> lines;
        for (const std::string& text : texts) {
            lines.push_back(text.substr(0, text.find('\n')));
        }
        return lines;
    }
    std::vector<std::string> texts;
    std::vector<MessageKind> kinds;
};

// Keeps every progress call as a line: "phase map", "phase file", "phase compress",
// "plan 3 frames 3.5 s" (the length as %g), "frame 1 of 3".
class RecordingProgress : public ExportProgress {
public:
    void EnterPhase(ExportPhase phase) override {
        switch (phase) {
            case ExportPhase::AddingMap:
                calls.push_back("phase map");
                return;
            case ExportPhase::CreatingFile:
                calls.push_back("phase file");
                return;
            case ExportPhase::Compressing:
                calls.push_back("phase compress");
                return;
        }
        calls.push_back("phase " + std::to_string(static_cast<int>(phase)));
    }
    void PlanAnimation(int32_t frameCount, double lengthSeconds) override {
        char length[32];
        std::snprintf(length, sizeof length, "%g", lengthSeconds);
        calls.push_back("plan " + std::to_string(frameCount) + " frames " + length + " s");
    }
    void FrameWritten(int32_t frame, int32_t frameCount) override {
        calls.push_back("frame " + std::to_string(frame) + " of " + std::to_string(frameCount));
    }
    std::vector<std::string> calls;
};

}  // namespace glint::test
