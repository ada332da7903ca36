// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

namespace glint {

enum class ControlKind {
    Edit,
    RadioButton,
    CheckBox,
    PushButton,
    DefaultPushButton,
    StaticText,
    GroupBox,
    Icon,
    ProgressBar,
};

// Style bits of a control, as far as they change how it looks or behaves.
enum ControlStyle : unsigned {
    NoStyle = 0,
    StartsGroup = 1U << 0,  // ends the radio group before it and starts a new one
    TabStop = 1U << 1,
    Centred = 1U << 2,   // static text centred
    NoWrap = 1U << 3,    // static text on one line, clipped
    NoPrefix = 1U << 4,  // "&" is shown as it is
    Border = 1U << 5,
};

inline constexpr int NoControlId = -1;

// One control of a dialog template; position and size in dialog units.
struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    unsigned style;
    int x, y, width, height;
};

// A dialog as data: its controls in template order, which is also the tab order.
struct DialogTemplate {
    // The number the product gives the dialog's template: 102 the main dialog, 129 the progress
    // window, 100 the about box ("template 102" in comments means that dialog). The Qt windows
    // take it as their object name.
    int id;
    const char* caption;
    int width, height;  // client size in dialog units
    std::vector<ControlTemplate> controls;
};

const DialogTemplate& MainDialogTemplate();      // 102
const DialogTemplate& ProgressDialogTemplate();  // 129
const DialogTemplate& AboutDialogTemplate();     // 100
const DialogTemplate& ExtrasDialogTemplate();    // 131

// The static text left of control `id` on its row ("Pause between frames:"), or "".
const char* ControlLabel(const DialogTemplate& dialog, int id);

// Where the mnemonic of a group box leads: the first control with a tab stop inside it, in
// template order. NoControlId for other controls and for an empty group.
int MnemonicTarget(const DialogTemplate& dialog, const ControlTemplate& label);

// The ids of the radio buttons of the group that starts at `firstId`: every radio button from
// it up to the next control that starts a group.
std::vector<int> RadioGroupIds(const DialogTemplate& dialog, int firstId);

}  // namespace glint
