// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace glint {

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP) removes the export's temporary file
// and ends the process with 128 + the signal number, as a shell reports it, so an interrupted
// export leaves neither a partial file nor a changed target behind.
class SignalCleanup {
public:
    explicit SignalCleanup(const std::string& temporaryPath);
    ~SignalCleanup();  // the previous handlers are back
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;
};

}  // namespace glint
