// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "engine/ExportProgress.h"
#include "engine/MessageSink.h"

namespace glint::test {

// Keeps every message it is shown, in order.
class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
    }
    std::vector<std::string> texts;
    std::vector<MessageKind> kinds;
};

// Keeps every progress call as a line: "1006 Progress: adding frame 1 of 3" (item and text),
// "range 1 3", "pos 1", "done".
class RecordingProgress : public ExportProgress {
public:
    void SetItemText(ProgressItem item, const std::string& text) override {
        calls.push_back(std::to_string(static_cast<int>(item)) + " " + text);
    }
    void SetBarRange(int low, int high) override {
        calls.push_back("range " + std::to_string(low) + " " + std::to_string(high));
    }
    void SetBarPosition(int position) override {
        calls.push_back("pos " + std::to_string(position));
    }
    void FrameDone() override { calls.push_back("done"); }
    std::vector<std::string> calls;
};

}  // namespace glint::test
