// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SignalCleanup.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace glint {
namespace {

constexpr std::array<int, 3> CaughtSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalExitBase = 128;

// Prepared before the handlers are installed: a handler may only call async-signal-safe
// functions, so it unlinks this buffer and nothing else.
char temporaryPathBuffer[4096];
volatile sig_atomic_t armed = 0;
std::array<struct sigaction, CaughtSignals.size()> previousActions;

extern "C" void RemoveTemporaryAndExit(int signalNumber) {
    if (armed) {
        unlink(temporaryPathBuffer);
    }
    _exit(SignalExitBase + signalNumber);
}

}  // namespace

SignalCleanup::SignalCleanup(const std::string& temporaryPath) {
    if (temporaryPath.size() >= sizeof temporaryPathBuffer) {
        return;  // cannot happen for names within the export limit; the file is then left
    }
    std::memcpy(temporaryPathBuffer, temporaryPath.c_str(), temporaryPath.size() + 1);
    armed = 1;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndExit;
    sigemptyset(&action.sa_mask);
    for (int caught : CaughtSignals) {
        sigaddset(&action.sa_mask, caught);  // one handler at a time
    }
    for (size_t i = 0; i < CaughtSignals.size(); ++i) {
        sigaction(CaughtSignals[i], &action, &previousActions[i]);
    }
}

SignalCleanup::~SignalCleanup() {
    if (!armed) {
        return;
    }
    for (size_t i = 0; i < CaughtSignals.size(); ++i) {
        sigaction(CaughtSignals[i], &previousActions[i], nullptr);
    }
    armed = 0;
}

}  // namespace glint
