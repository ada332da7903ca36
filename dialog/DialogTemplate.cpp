// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/DialogTemplate.h"

#include <algorithm>

#include "dialog/ControlIds.h"
#include "version/Version.h"

namespace glint {

namespace {

constexpr unsigned EditStyle = TabStop | Border;
constexpr unsigned LabelStyle = StartsGroup;

const char* const LegalNotice =
    "The Graphics Interchange Format(c) is the Copyright property of CompuServe Incorporated. "
    "GIF(sm) is a Service Mark property of CompuServe Incorporated.";

}  // namespace

// The main dialog: the product's template 102, whose controls keep their places, with these
// additions. The buttons and the group boxes carry mnemonics ("&Create GIF": Alt+C), so that Alt
// and a letter never lands in an edit; a group box's mnemonic leads to the first control in it.
// The check box "Small file (changed areas only)" takes a row of its own at the bottom of the GIF
// options group, which grows by 12 units; the data file directory, its label, the legal notice
// and the dialog's bottom edge move down by as much. "Preview..." stands in the free corner right
// of the rate, clear of the Zoom frame. A "..." button follows each path field; the map fields
// are narrowed by 16 units to make room for theirs. "Extras..." stands right of the data file
// directory's "..." button, below the GIF options group.
const DialogTemplate& MainDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        102,
        "Glintreel",
        318,
        233,
        {
            {ExportFileId, Edit, "", EditStyle, 42, 8, 168, 10},
            {BrowseExportFileId, PushButton, "...", TabStop, 212, 8, 14, 10},
            {StartTimeId, Edit, "", EditStyle, 30, 30, 90, 10},
            {EndTimeId, Edit, "", EditStyle, 136, 30, 90, 10},
            {FirstRangeId, RadioButton, "100 mi", StartsGroup | TabStop, 12, 56, 38, 10},
            {SecondRangeId, RadioButton, "200 mi", NoStyle, 12, 66, 38, 10},
            {ThirdRangeId, RadioButton, "300 mi", NoStyle, 12, 76, 38, 10},
            {FirstMapId, Edit, "", EditStyle, 50, 56, 160, 10},
            {BrowseFirstMapId, PushButton, "...", TabStop, 212, 56, 14, 10},
            {SecondMapId, Edit, "", EditStyle, 50, 66, 160, 10},
            {BrowseSecondMapId, PushButton, "...", TabStop, 212, 66, 14, 10},
            {ThirdMapId, Edit, "", EditStyle, 50, 76, 160, 10},
            {BrowseThirdMapId, PushButton, "...", TabStop, 212, 76, 14, 10},
            {FirstRingsId, Edit, "", EditStyle, 286, 56, 22, 10},
            {SecondRingsId, Edit, "", EditStyle, 286, 66, 22, 10},
            {ThirdRingsId, Edit, "", EditStyle, 286, 76, 22, 10},
            {CrosshairsId, CheckBox, "Crosshairs", TabStop, 12, 89, 50, 10},
            {MilesId, RadioButton, "Miles", StartsGroup | TabStop, 88, 89, 32, 10},
            {KilometersId, RadioButton, "Kilometers", NoStyle, 136, 89, 49, 10},
            {LabelRingsId, CheckBox, "Label rings", TabStop, 231, 89, 51, 10},
            {PersistenceId, Edit, "", EditStyle, 46, 106, 27, 10},
            {RateId, Edit, "", EditStyle, 144, 106, 27, 10},
            {FrameDelayId, Edit, "", EditStyle, 90, 134, 27, 10},
            {LastFrameDelayId, Edit, "", EditStyle, 90, 144, 27, 10},
            {IterationsId, Edit, "", EditStyle, 90, 154, 27, 10},
            {CommentId, Edit, "", EditStyle, 90, 164, 200, 10},
            {SmallFileId, CheckBox, "Small file (changed areas only)", TabStop, 90, 176, 130, 10},
            {DataDirectoryId, Edit, "", EditStyle, 68, 198, 168, 10},
            {BrowseDataDirectoryId, PushButton, "...", TabStop, 238, 198, 14, 10},
            {CreateGifId, DefaultPushButton, "&Create GIF", TabStop, 260, 7, 50, 14},
            {ExitId, PushButton, "E&xit", TabStop, 260, 23, 50, 14},
            {PreviewId, PushButton, "&Preview...", TabStop, 260, 104, 50, 14},
            {ExtrasId, PushButton, "Ex&tras...", TabStop, 260, 196, 50, 14},
            {NoControlId, StaticText, "Export file:", LabelStyle, 4, 9, 37, 8},
            {NoControlId, StaticText, "from:", LabelStyle, 10, 31, 19, 8},
            {NoControlId, StaticText, "to:", LabelStyle, 124, 31, 11, 8},
            {NoControlId, GroupBox, "&Zoom", LabelStyle, 4, 46, 310, 56},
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
            {NoControlId, GroupBox, "GIF &options", LabelStyle, 4, 122, 294, 72},
            {NoControlId, StaticText, "Data file directory:", LabelStyle, 4, 199, 64, 8},
            {NoControlId, StaticText, LegalNotice, LabelStyle, 4, 214, 312, 18},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 56, 54, 8},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 66, 54, 8},
            {NoControlId, StaticText, "Rings (0=none):", LabelStyle, 231, 76, 54, 8},
            {NoControlId, GroupBox, "P&eriod", LabelStyle, 4, 20, 228, 24},
        },
    };
    return dialog;
}

// The progress window: the product's template 129, with the push button "Cancel" added; the
// window grows by 18 units under the bar for it, and nothing else moves.
const DialogTemplate& ProgressDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        129,
        "Creating GIF animation...",
        187,
        76,
        {
            {LengthId, StaticText, "Length of animation:", StartsGroup | NoWrap, 28, 4, 130, 8},
            {FrameCountId, StaticText, "Number of frames:", StartsGroup | NoWrap, 28, 12, 130, 8},
            {ProgressLineId, StaticText, "Progress:", StartsGroup | NoWrap, 28, 20, 130, 8},
            {PhaseId, StaticText, "busy...", StartsGroup | Centred, 0, 33, 186, 8},
            {ProgressBarId, ProgressBar, "", Border, 0, 48, 186, 9},
            {CancelExportId, PushButton, "Cancel", TabStop, 68, 59, 50, 14},
        },
    };
    return dialog;
}

// The about box: the product's template 100.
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
            {AboutOkId, DefaultPushButton, "OK", StartsGroup | TabStop, 178, 20, 50, 14},
        },
    };
    return dialog;
}

// The extras window: age colours with their number of classes, statistics and the activity
// graph; "OK" takes them, "Cancel" leaves them.
const DialogTemplate& ExtrasDialogTemplate() {
    using enum ControlKind;
    static const DialogTemplate dialog{
        131,
        "Extras",
        190,
        78,
        {
            {AgeColoursId, CheckBox, "Colour strikes by &age in", StartsGroup | TabStop, 8, 8, 96,
             10},
            {AgeClassesId, Edit, "", TabStop | Border, 106, 8, 20, 10},
            {StatisticsId, CheckBox, "&Statistics below the clock", StartsGroup | TabStop, 8, 24,
             170, 10},
            {ActivityGraphId, CheckBox, "Activity &graph of the period", StartsGroup | TabStop, 8,
             38, 170, 10},
            {ExtrasOkId, DefaultPushButton, "OK", StartsGroup | TabStop, 78, 58, 50, 14},
            {ExtrasCancelId, PushButton, "Cancel", TabStop, 134, 58, 50, 14},
            {NoControlId, StaticText, "classes (2-6)", StartsGroup, 130, 9, 56, 8},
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

int MnemonicTarget(const DialogTemplate& dialog, const ControlTemplate& label) {
    for (const ControlTemplate& control : dialog.controls) {
        const bool inside = control.x >= label.x && control.y >= label.y &&
                            control.x + control.width <= label.x + label.width &&
                            control.y + control.height <= label.y + label.height;
        if (label.kind == ControlKind::GroupBox && inside && (control.style & TabStop) != 0) {
            return control.id;
        }
    }
    return NoControlId;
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
