// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <cstddef>

namespace glint {

// What the user types, pastes or drops into `edit` is cut to what fits in `maxBytes` bytes of
// UTF-8, at a character boundary; texts the program sets are taken as they are.
void LimitEditBytes(HWND edit, size_t maxBytes);

// The user's changes to `edit` are kept only while its text can still become an integer (a
// minus sign only when `negativeAllowed`); others are refused with the system's beep.
void AcceptOnlyIntegers(HWND edit, bool negativeAllowed);

}  // namespace glint
