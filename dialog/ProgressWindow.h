// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "dialog/DialogWindow.h"
#include "reporting/StopRequest.h"

namespace glint {

// The progress window of one export (template 129), as a window toolkit builds it. Its Cancel,
// Escape and close box request `stop`.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;  // hides and destroys the window
    // The window by control id, for the progress report and the export's messages.
    virtual DialogWindow& Window() = 0;
    // Handles the window system's waiting messages (input to the progress window, painting of
    // the others) without blocking: the export keeps the user-interface thread.
    virtual void PumpMessages() = 0;
};

// What a window toolkit does for an export that "Create GIF" runs.
class ProgressWindowMaker {
public:
    virtual ~ProgressWindowMaker() = default;
    // Creates and shows a progress window, on the screen while the main dialog is minimised and
    // taking input while the main dialog does not; null when it could not be created.
    virtual std::unique_ptr<ProgressWindow> CreateProgressWindow(StopRequest& stop) = 0;
    // The main dialog takes no input while the export keeps the thread.
    virtual void EnableMainWindow(bool enabled) = 0;
};

}  // namespace glint
