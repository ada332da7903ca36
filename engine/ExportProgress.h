// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// Controls of the progress window that an export writes into.
enum class ProgressItem {
    FrameCount = 1005,  // "Number of frames: %i"
    Progress = 1006,    // "Progress: adding frame %i of %i"
    Length = 1007,      // "Length of animation: %.2f sec."
    Phase = 1009,       // "Adding bitmap...", "Creating GIF file...", "Compressing image..."
};

// What an export reports while it runs. Front ends implement it; calls come in frame order
// from the thread that called the export.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void SetItemText(ProgressItem item, const std::string& text) = 0;
    // The bar's range: `low` is 1, `high` the low 16 bits of the frame count.
    virtual void SetBarRange(int low, int high) = 0;
    virtual void SetBarPosition(int position) = 0;
    // A frame has been written: bring the progress window to the top and repaint it.
    virtual void FrameDone() = 0;
};

// For exports that nobody watches.
class SilentProgress : public ExportProgress {
public:
    void SetItemText(ProgressItem, const std::string&) override {}
    void SetBarRange(int, int) override {}
    void SetBarPosition(int) override {}
    void FrameDone() override {}
};

}  // namespace glint
