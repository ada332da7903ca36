// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/WindowsApi.h"

#include "win32/CGlintreelApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return glint::RunGlintreel();
}
