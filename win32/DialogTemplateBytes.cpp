// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/WindowsApi.h"

#include <commctrl.h>

#include "win32/DialogTemplateBytes.h"

#include <string>

#include "io/WideText.h"

namespace glint {
namespace {

// Atoms of the predefined control classes, as a DLGITEMTEMPLATEEX names them.
constexpr uint16_t ButtonClass = 0x0080;
constexpr uint16_t EditClass = 0x0081;
constexpr uint16_t StaticClass = 0x0082;
constexpr uint16_t OrdinalMark = 0xFFFF;

constexpr const wchar_t* FontFace = L"Verdana";
constexpr uint16_t FontPoints = 8;

// Collects the template as 16-bit words, so a DWORD boundary is simply an even word count. Nothing
// records which field comes next: callers must write the fields in the exact order of the Windows
// structures.
class TemplateWriter {
public:
    void Word(uint16_t word) { words.push_back(word); }
    // Low word first, the little-endian order Windows reads: 0x00010002 is stored as 0x0002, then
    // 0x0001.
    void Dword(uint32_t dword) {
        Word(static_cast<uint16_t>(dword & 0xFFFF));
        Word(static_cast<uint16_t>(dword >> 16));
    }
    // The step through int16_t keeps the two's complement pattern of a negative value, so -1
    // becomes 0xFFFF.
    void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
    // The closing zero word ends the string for Windows; an empty text is that single zero word.
    void Text(const std::wstring& text) {
        for (wchar_t c : text) {
            Word(static_cast<uint16_t>(c));
        }
        Word(0);
    }
    // The 0xFFFF where a string's first character would stand tells Windows that a number follows
    // instead of text.
    void Ordinal(uint16_t ordinal) {
        Word(OrdinalMark);
        Word(ordinal);
    }
    // Counts from the start of the template: after 33 words one zero is added, after 34 none.
    void AlignToDword() {
        if (words.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<uint16_t> words;
};

uint32_t ControlStyleOf(const ControlTemplate& control) {
    uint32_t style = WS_CHILD | WS_VISIBLE;
    if (control.style & StartsGroup) {
        style |= WS_GROUP;
    }
    if (control.style & TabStop) {
        style |= WS_TABSTOP;
    }
    if (control.style & Border) {
        style |= WS_BORDER;
    }
    switch (control.kind) {
        case ControlKind::Edit:
            return style | ES_LEFT | ES_AUTOHSCROLL;
        case ControlKind::RadioButton:
            return style | BS_AUTORADIOBUTTON;
        case ControlKind::CheckBox:
            return style | BS_AUTOCHECKBOX;
        case ControlKind::PushButton:
            return style | BS_PUSHBUTTON;
        case ControlKind::DefaultPushButton:
            return style | BS_DEFPUSHBUTTON;
        case ControlKind::GroupBox:
            // A group box is only a frame, so it loses the tab stop even when the template asks
            // for one.
            return (style & ~static_cast<uint32_t>(WS_TABSTOP)) | BS_GROUPBOX;
        case ControlKind::Icon:
            return style | SS_ICON;
        case ControlKind::ProgressBar:
            return style;
        // Only static text goes on to the text flags below; there Centred wins over NoWrap when
        // both are set.
        case ControlKind::StaticText:
            break;
    }
    if (control.style & NoPrefix) {
        style |= SS_NOPREFIX;
    }
    if (control.style & Centred) {
        return style | SS_CENTER;
    }
    return style | ((control.style & NoWrap) ? SS_LEFTNOWORDWRAP : SS_LEFT);
}

void WriteControlClass(TemplateWriter& out, ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            out.Ordinal(EditClass);
            return;
        case ControlKind::StaticText:
        case ControlKind::Icon:
            out.Ordinal(StaticClass);
            return;
        // The progress bar has no predefined atom and goes by class name. That class must be
        // registered before the dialog is created, which RunGlintreel does through
        // ICC_PROGRESS_CLASS.
        case ControlKind::ProgressBar:
            out.Text(PROGRESS_CLASSW);
            return;
        // Push buttons, radio buttons, check boxes and group boxes share one window class; the BS_
        // style from ControlStyleOf tells them apart.
        default:
            out.Ordinal(ButtonClass);
            return;
    }
}

void WriteControl(TemplateWriter& out, const ControlTemplate& control) {
    // DLGITEMTEMPLATEEX, aligned on a DWORD
    out.AlignToDword();
    out.Dword(0);  // helpID
    out.Dword(0);  // exStyle
    out.Dword(ControlStyleOf(control));
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.width);
    out.Short(control.height);
    out.Dword(static_cast<uint32_t>(control.id));  // -1 for the controls without an id
    WriteControlClass(out, control.kind);
    // An icon control's title is a resource number, so control.text is ignored for it.
    if (control.kind == ControlKind::Icon) {
        out.Ordinal(AppIconResource);
    } else {
        out.Text(ToWide(control.text));
    }
    out.Word(0);  // extraCount
}

}  // namespace

DialogFrame MainDialogFrame() {
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT,
            WS_EX_APPWINDOW};
}

DialogFrame ProgressDialogFrame() {
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT, 0};
}

DialogFrame AboutDialogFrame() {
    return {WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0};
}

// The font fields are written unconditionally, so frame.style must contain DS_SETFONT, as the
// three frames above do; without it Windows would read the font words as the first control.
std::vector<uint16_t> BuildDialogTemplate(const DialogTemplate& dialog, const DialogFrame& frame) {
    TemplateWriter out;
    // DLGTEMPLATEEX
    out.Word(1);       // dlgVer
    // Together with version 1 this marks the extended layout; otherwise Windows would read the
    // words as a plain DLGTEMPLATE.
    out.Word(0xFFFF);  // signature
    out.Dword(0);      // helpID
    out.Dword(frame.exStyle);
    out.Dword(frame.style);
    out.Word(static_cast<uint16_t>(dialog.controls.size()));  // cDlgItems
    out.Short(0);                                             // x, y: centred or placed later
    out.Short(0);
    out.Short(dialog.width);
    out.Short(dialog.height);
    out.Word(0);  // menu: none
    out.Word(0);  // windowClass: the dialog class
    out.Text(ToWide(dialog.caption));
    out.Word(FontPoints);                        // pointsize
    out.Word(FW_NORMAL);                         // weight
    // Two byte-sized fields share this word: italic in the low byte, the character set in the high
    // one.
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, charset
    out.Text(FontFace);
    // Windows creates the controls in this order, which is also their tab order and decides where
    // groups end.
    for (const ControlTemplate& control : dialog.controls) {
        WriteControl(out, control);
    }
    return out.words;
}

}  // namespace glint
