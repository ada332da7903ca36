// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptStop.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace glint {
namespace {

constexpr std::array<int, 3> CaughtSignals = {SIGINT, SIGTERM, SIGHUP};

// Prepared before the handlers are installed: a handler may only call async-signal-safe
// functions, so it sets the stop, or unlinks this buffer and exits, and nothing else.
char temporaryPathBuffer[4096];
volatile sig_atomic_t hasTemporary = 0;
volatile sig_atomic_t caughtSignal = 0;
StopRequest* stopRequest = nullptr;
std::array<struct sigaction, CaughtSignals.size()> previousActions;

extern "C" void StopOrExit(int signalNumber) {
    if (caughtSignal == 0) {
        caughtSignal = signalNumber;
        stopRequest->Request();
        return;
    }
    // A partial file that is gone without having been given up was renamed into place.
    if (hasTemporary && unlink(temporaryPathBuffer) != 0 && errno == ENOENT) {
        _exit(0);
    }
    _exit(SignalExitStatus(signalNumber));
}

}  // namespace

InterruptStop::InterruptStop(StopRequest& stop) {
    hasTemporary = 0;
    caughtSignal = 0;
    stopRequest = &stop;
    struct sigaction action {};
    action.sa_handler = StopOrExit;
    sigemptyset(&action.sa_mask);
    for (int caught : CaughtSignals) {
        sigaddset(&action.sa_mask, caught);  // one handler at a time
    }
    for (size_t i = 0; i < CaughtSignals.size(); ++i) {
        sigaction(CaughtSignals[i], &action, &previousActions[i]);
    }
}

InterruptStop::~InterruptStop() {
    for (size_t i = 0; i < CaughtSignals.size(); ++i) {
        sigaction(CaughtSignals[i], &previousActions[i], nullptr);
    }
    hasTemporary = 0;
}

void InterruptStop::WatchPartialFile(const std::string& temporaryPath) {
    hasTemporary = 0;
    if (!temporaryPath.empty() && temporaryPath.size() < sizeof temporaryPathBuffer) {
        std::memcpy(temporaryPathBuffer, temporaryPath.c_str(), temporaryPath.size() + 1);
        hasTemporary = 1;
    }
}

void InterruptStop::ForgetPartialFile() {
    hasTemporary = 0;
}

int InterruptStop::Signal() const {
    return caughtSignal;
}

}  // namespace glint
