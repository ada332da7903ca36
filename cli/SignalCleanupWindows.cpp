// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <csignal>
#include <string>

#include "cli/SignalCleanup.h"
#include "io/WideText.h"

namespace glint {
namespace {

constexpr int SignalExitBase = 128;
// The POSIX signals whose exit statuses the console's events take over.
constexpr int HangUp = 1;

// Windows has no signals here: the console's control events (Ctrl+C, Ctrl+Break, closing the
// window, logging off, shutting down) come to a handler on a thread of their own.
std::wstring temporaryPath;
volatile LONG armed = 0;

BOOL WINAPI RemoveTemporaryAndExit(DWORD event) {
    if (InterlockedCompareExchange(&armed, 0, 0) != 0) {
        DeleteFileW(temporaryPath.c_str());  // the file was opened shareable for deletion
    }
    int signal = SIGINT;
    if (event == CTRL_CLOSE_EVENT) {
        signal = HangUp;
    } else if (event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        signal = SIGTERM;
    }
    ExitProcess(static_cast<UINT>(SignalExitBase + signal));
}

}  // namespace

SignalCleanup::SignalCleanup(const std::string& temporary) {
    temporaryPath = ToWide(temporary);
    InterlockedExchange(&armed, 1);
    SetConsoleCtrlHandler(RemoveTemporaryAndExit, TRUE);
}

SignalCleanup::~SignalCleanup() {
    SetConsoleCtrlHandler(RemoveTemporaryAndExit, FALSE);
    InterlockedExchange(&armed, 0);
}

}  // namespace glint
