// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "reporting/StopRequest.h"

namespace glint {

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP; on Windows the console's control
// events) requests `stop`, so that the export ends after the frame in hand and its partial
// file is removed the usual way. A second interrupt does not wait: it removes the watched
// partial file and ends the process at once, with the interrupt's status, or with 0 when the
// partial file was already put in place (the export file is written). Made first thing, so
// that no interrupt ends the program by the system's default before it is caught.
class InterruptStop {
public:
    explicit InterruptStop(StopRequest& stop);
    ~InterruptStop();  // the previous handlers are back
    InterruptStop(const InterruptStop&) = delete;
    InterruptStop& operator=(const InterruptStop&) = delete;

    // The partial file of the export from now on.
    void WatchPartialFile(const std::string& temporaryPath);
    // The partial file is given up and removed by its writer: no longer a sign of success.
    void ForgetPartialFile();
    // The signal that requested the stop (SIGINT for Ctrl+C), 0 when none came.
    [[nodiscard]] int Signal() const;
};

// The exit status a shell gives a process ended by `signal`: 128 + its number.
[[nodiscard]] constexpr int SignalExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace glint
