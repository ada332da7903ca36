// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "dialog/DialogTemplate.h"

namespace glint {

// The program's icon in its resources (glintreel.rc.in).
inline constexpr uint16_t AppIconResource = 128;

// Window styles of a whole dialog; the template's controls carry their own.
struct DialogFrame {
    uint32_t style;
    uint32_t exStyle;
};

// The frames of the program's windows: the main dialog (a taskbar button, a system menu, no
// minimise box), the progress window (a close box for Cancel) and the about box (neither).
DialogFrame MainDialogFrame();
DialogFrame ProgressDialogFrame();
DialogFrame AboutDialogFrame();

// `dialog` as an in-memory DLGTEMPLATEEX for DialogBoxIndirectParamW/CreateDialogIndirectParamW,
// so that Windows lays out the dialog units with the template's font (Verdana, 8 points).
// Words, so that the template is aligned as Windows requires.
std::vector<uint16_t> BuildDialogTemplate(const DialogTemplate& dialog, const DialogFrame& frame);

}  // namespace glint
