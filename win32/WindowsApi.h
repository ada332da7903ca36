// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Win32 API for the dialog program, included in one way everywhere.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// windows.h makes GetCurrentTime() a macro for GetTickCount(); COleDateTime has a member of
// that name, as the framework's class has.
#undef GetCurrentTime
