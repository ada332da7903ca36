// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "engine/StopRequest.h"

namespace glint {

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP; on Windows the console's control
// events) requests `stop`, so that the export ends after the frame in hand and its partial
// file is removed the usual way. A second interrupt does not wait: it removes the partial file
// `temporaryPath` (when not empty) and ends the process at once.
class InterruptStop {
public:
    InterruptStop(StopRequest& stop, const std::string& temporaryPath);
    ~InterruptStop();  // the previous handlers are back
    InterruptStop(const InterruptStop&) = delete;
    InterruptStop& operator=(const InterruptStop&) = delete;

    // The signal that requested the stop (SIGINT for Ctrl+C), 0 when none came.
    [[nodiscard]] int Signal() const;
};

// The exit status a shell gives a process ended by `signal`: 128 + its number.
[[nodiscard]] constexpr int SignalExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace glint
