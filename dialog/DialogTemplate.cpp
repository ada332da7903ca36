// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/DialogTemplate.h"

#include <algorithm>

#include "version/Version.h"

namespace glint {

namespace {

constexpr unsigned EditStyle = TabStop | Border;
constexpr unsigned LabelStyle = StartsGroup;

const char* const LegalNotice =
    "The Graphics Interchange Format(c) is the Copyright property of CompuServe Incorporated. "
    "GIF(sm) is a Service Mark property of CompuServe Incorporated.";

}  // namespace

// The check box 1023 "Small file (changed areas only)" is an addition. The GIF options group
// has no room left for its text, so it takes a row of its own at the bottom of the group, which
// grows by 12 units; the data file directory, its label, the legal notice and the dialog's
// bottom edge move down by as much. Nothing else moves.
const DialogTemplate& MainDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        102,
        "Glintreel",
        318,
        233,
        {
            {1000, Edit, "", EditStyle, 42, 8, 168, 10},
            {1001, Edit, "", EditStyle, 30, 30, 90, 10},
            {1002, Edit, "", EditStyle, 136, 30, 90, 10},
            {1003, RadioButton, "100 mi", StartsGroup | TabStop, 12, 56, 38, 10},
            {1004, RadioButton, "200 mi", NoStyle, 12, 66, 38, 10},
            {1005, RadioButton, "300 mi", NoStyle, 12, 76, 38, 10},
            {1006, Edit, "", EditStyle, 50, 56, 176, 10},
            {1007, Edit, "", EditStyle, 50, 66, 176, 10},
            {1008, Edit, "", EditStyle, 50, 76, 176, 10},
            {1016, Edit, "", EditStyle, 286, 56, 22, 10},
            {1017, Edit, "", EditStyle, 286, 66, 22, 10},
            {1018, Edit, "", EditStyle, 286, 76, 22, 10},
            {1020, CheckBox, "Crosshairs", TabStop, 12, 89, 50, 10},
            {1021, RadioButton, "Miles", StartsGroup | TabStop, 88, 89, 32, 10},
            {1022, RadioButton, "Kilometers", NoStyle, 136, 89, 49, 10},
            {1019, CheckBox, "Label rings", TabStop, 231, 89, 51, 10},
            {1009, Edit, "", EditStyle, 46, 106, 27, 10},
            {1010, Edit, "", EditStyle, 144, 106, 27, 10},
            {1011, Edit, "", EditStyle, 90, 134, 27, 10},
            {1014, Edit, "", EditStyle, 90, 144, 27, 10},
            {1012, Edit, "", EditStyle, 90, 154, 27, 10},
            {1015, Edit, "", EditStyle, 90, 164, 200, 10},
            {1023, CheckBox, "Small file (changed areas only)", TabStop, 90, 176, 130, 10},
            {1013, Edit, "", EditStyle, 68, 198, 168, 10},
            {1, DefaultPushButton, "Create GIF", TabStop, 260, 7, 50, 14},
            {2, PushButton, "Exit", TabStop, 260, 23, 50, 14},
            // Beyond the product's template: opens the preview window.
            {1030, PushButton, "Preview...", TabStop, 260, 39, 50, 14},
            {NoControlId, StaticText, "Export file:", LabelStyle, 4, 9, 37, 8},
            {NoControlId, StaticText, "from:", LabelStyle, 10, 31, 19, 8},
            {NoControlId, StaticText, "to:", LabelStyle, 124, 31, 11, 8},
            {NoControlId, GroupBox, "Zoom", LabelStyle, 4, 46, 310, 56},
            {NoControlId, StaticText, "Persistence:", LabelStyle, 4, 107, 42, 8},
            {NoControlId, StaticText, "minutes", LabelStyle, 75, 107, 27, 8},
            {NoControlId, StaticText, "Rate:", LabelStyle, 124, 107, 19, 8},
            {NoControlId, StaticText, "minutes/second", LabelStyle, 173, 107, 53, 8},
            {NoControlId, StaticText, "Pause between frames:", LabelStyle, 10, 135, 79, 8},
            {NoControlId, StaticText, "in 1/100 seconds (max: 65535)", LabelStyle, 120, 135, 105,
             8},
            {NoControlId, StaticText, "Number of iterations:", LabelStyle, 18, 155, 71, 8},
            {NoControlId, StaticText, "times (max: 65535, 0 = infinite, -1 = no iterations)",
             LabelStyle, 120, 155, 170, 8},
            {NoControlId, StaticText, "Pause after last frame:", LabelStyle, 11, 145, 78, 8},
            {NoControlId, StaticText, "in 1/100 seconds (max: 65535)", LabelStyle, 120, 145, 105,
             8},
            {NoControlId, StaticText, "Comments:", LabelStyle, 51, 165, 38, 8},
            {NoControlId, GroupBox, "GIF options", LabelStyle, 4, 122, 294, 72},
            {NoControlId, StaticText, "Data file directory:", LabelStyle, 4, 199, 64, 8},
            {NoControlId, StaticText, LegalNotice, LabelStyle, 4, 214, 312, 18},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 56, 54, 8},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 66, 54, 8},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 76, 54, 8},
            {NoControlId, GroupBox, "Period", LabelStyle, 4, 20, 228, 24},
        },
    };
    return dialog;
}

const DialogTemplate& ProgressDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        129,
        "Creating GIF animation...",
        187,
        58,
        {
            {1007, StaticText, "Length of animation:", StartsGroup | NoWrap, 28, 4, 130, 8},
            {1005, StaticText, "Number of frames:", StartsGroup | NoWrap, 28, 12, 130, 8},
            {1006, StaticText, "Progress:", StartsGroup | NoWrap, 28, 20, 130, 8},
            {1009, StaticText, "busy...", StartsGroup | Centred, 0, 33, 186, 8},
            {1004, ProgressBar, "", Border, 0, 48, 186, 9},
        },
    };
    return dialog;
}

const DialogTemplate& AboutDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        100,
        "About Glintreel",
        235,
        64,
        {
            {NoControlId, Icon, "", NoStyle, 11, 19, 20, 20},
            {NoControlId, StaticText, "Glintreel for Tempestra data", StartsGroup | NoPrefix, 40,
             12, 119, 8},
            {NoControlId, StaticText, "Version " GLINT_VERSION, StartsGroup, 40, 20, 44, 8},
            {1, DefaultPushButton, "OK", StartsGroup | TabStop, 178, 20, 50, 14},
        },
    };
    return dialog;
}

const char* ControlLabel(const DialogTemplate& dialog, int id) {
    const auto& controls = dialog.controls;
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [id](const ControlTemplate& c) { return c.id == id; });
    const char* label = "";
    int labelRight = -1;
    if (control == controls.end()) {
        return label;
    }
    const int middle = control->y + control->height / 2;
    for (const ControlTemplate& text : controls) {
        const int right = text.x + text.width;
        if (text.kind == ControlKind::StaticText && text.y <= middle &&
            middle < text.y + text.height && right <= control->x && right > labelRight) {
            label = text.text;
            labelRight = right;
        }
    }
    return label;
}

std::vector<int> RadioGroupIds(const DialogTemplate& dialog, int firstId) {
    std::vector<int> ids;
    const auto& controls = dialog.controls;
    auto control = std::find_if(controls.begin(), controls.end(),
                                [firstId](const ControlTemplate& c) { return c.id == firstId; });
    if (control == controls.end()) {
        return ids;
    }
    do {
        if (control->kind == ControlKind::RadioButton) {
            ids.push_back(control->id);
        }
        ++control;
    } while (control != controls.end() && (control->style & StartsGroup) == 0);
    return ids;
}

}  // namespace glint
