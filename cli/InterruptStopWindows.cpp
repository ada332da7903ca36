// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <csignal>
#include <string>

#include "cli/InterruptStop.h"
#include "io/WideText.h"

namespace glint {
namespace {

// The POSIX signals whose exit statuses the console's events take over.
constexpr int HangUp = 1;

// Windows has no signals here: the console's control events (Ctrl+C, Ctrl+Break, closing the
// window, logging off, shutting down) come to a handler on a thread of their own.
std::wstring temporaryPath;
volatile LONG hasTemporary = 0;
volatile LONG caughtSignal = 0;
StopRequest* stopRequest = nullptr;

int SignalOf(DWORD event) {
    if (event == CTRL_CLOSE_EVENT) {
        return HangUp;
    }
    if (event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        return SIGTERM;
    }
    return SIGINT;
}

void RemoveTemporaryAndExit(int signal) {
    // The file was opened shareable for deletion; one that is gone without having been given
    // up was renamed into place.
    if (InterlockedCompareExchange(&hasTemporary, 0, 0) != 0 &&
        !DeleteFileW(temporaryPath.c_str()) && GetLastError() == ERROR_FILE_NOT_FOUND) {
        ExitProcess(0);
    }
    ExitProcess(static_cast<UINT>(SignalExitStatus(signal)));
}

BOOL WINAPI StopOrExit(DWORD event) {
    const int signal = SignalOf(event);
    // The system ends the process soon after these events return: no time to stop gently.
    const bool ending =
        event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (ending || InterlockedCompareExchange(&caughtSignal, signal, 0) != 0) {
        RemoveTemporaryAndExit(signal);
    }
    stopRequest->Request();
    return TRUE;
}

}  // namespace

InterruptStop::InterruptStop(StopRequest& stop) {
    InterlockedExchange(&hasTemporary, 0);
    InterlockedExchange(&caughtSignal, 0);
    stopRequest = &stop;
    SetConsoleCtrlHandler(StopOrExit, TRUE);
}

InterruptStop::~InterruptStop() {
    SetConsoleCtrlHandler(StopOrExit, FALSE);
    InterlockedExchange(&hasTemporary, 0);
}

void InterruptStop::WatchPartialFile(const std::string& temporary) {
    InterlockedExchange(&hasTemporary, 0);
    temporaryPath = ToWide(temporary);
    InterlockedExchange(&hasTemporary, temporary.empty() ? 0 : 1);
}

void InterruptStop::ForgetPartialFile() {
    InterlockedExchange(&hasTemporary, 0);
}

int InterruptStop::Signal() const {
    return static_cast<int>(InterlockedCompareExchange(&caughtSignal, 0, 0));
}

}  // namespace glint
