// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/DialogTemplateBytes.h"

#include <gtest/gtest.h>

#include "win32/WindowsApi.h"

#include <string>

#include "io/WideText.h"

namespace glint {
namespace {

// Checks the binary dialog templates by letting Windows build real windows from them and comparing
// the result with the source tables. The first test walks the child windows and the template's
// controls side by side for all three dialogs; the second looks at button types and window styles
// of the main one. The dialog procedure reacts to nothing but initialisation, so what is measured
// comes from the template alone. The windows are never shown, and each is destroyed once its
// checks are done.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return FromWide(name);
}

std::string TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return FromWide(text);
}

const char* ExpectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            return "Edit";
        case ControlKind::StaticText:
        case ControlKind::Icon:
            return "Static";
        case ControlKind::ProgressBar:
            return "msctls_progress32";
        // The remaining kinds, group boxes, radio buttons and check boxes included, are all the
        // one Button class and differ just in their style bits.
        default:
            return "Button";
    }
}

// Windows lays out the template itself: every control stands where its dialog units, turned
// into pixels by the dialog's own font, put it, in template order, with its id and text.
TEST(DialogTemplateBytes, WindowsCreatesEveryControlWhereTheTemplatePutsIt) {
    const struct {
        const char* name;
        const DialogTemplate& dialog;
        DialogFrame frame;
    } dialogs[] = {
        {"main", MainDialogTemplate(), MainDialogFrame()},
        {"progress", ProgressDialogTemplate(), ProgressDialogFrame()},
        {"about", AboutDialogTemplate(), AboutDialogFrame()},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        const std::vector<uint16_t> words = BuildDialogTemplate(d.dialog, d.frame);
        const HWND window = CreateDialogIndirectParamW(
            GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), nullptr,
            QuietDialog, 0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TextOf(window), d.dialog.caption);
        RECT client{};
        GetClientRect(window, &client);
        // The template's width and height describe the client area in dialog units; Windows adds
        // the caption and border outside it. `MapDialogRect` converts with this window's own font,
        // so the check holds whatever font the system supplies.
        RECT size{0, 0, d.dialog.width, d.dialog.height};
        MapDialogRect(window, &size);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);

        // Children are created in template order and `GW_HWNDNEXT` follows that order, so one step
        // per control keeps both lists aligned. A missing or extra control shifts all later
        // comparisons.
        HWND child = GetWindow(window, GW_CHILD);
        for (const ControlTemplate& control : d.dialog.controls) {
            SCOPED_TRACE(control.text);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(GetDlgCtrlID(child), control.id);  // -1 for the controls without an id
            EXPECT_EQ(ClassOf(child), ExpectedClass(control.kind));
            // An icon control's title selects an icon instead of being shown as text, so there is
            // no text to compare.
            if (control.kind != ControlKind::Icon) {
                EXPECT_EQ(TextOf(child), control.text);
            }
            // Windows turns the position and the size into pixels one by one.
            RECT expected{control.x, control.y, control.width, control.height};
            MapDialogRect(window, &expected);
            // Width and height are rounded apart from the position. At 6 pixels per 4 units, x 7
            // and width 7 each become 10.5, rounded to 11, giving a right edge of 22; converting
            // the edge 14 directly would give 21.
            expected.right += expected.left;
            expected.bottom += expected.top;
            RECT actual{};
            GetWindowRect(child, &actual);
            // Two points are the rectangle's two corners, moved from screen to client coordinates
            // to match `expected`.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&actual), 2);
            EXPECT_EQ(actual.left, expected.left);
            EXPECT_EQ(actual.top, expected.top);
            EXPECT_EQ(actual.right, expected.right);
            EXPECT_EQ(actual.bottom, expected.bottom);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // Compared in both directions, so a stray tab stop fails as well as a missing one.
            // Group boxes must have none even if their template entry asks for it.
            EXPECT_EQ((style & WS_TABSTOP) != 0,
                      (control.style & TabStop) != 0 && control.kind != ControlKind::GroupBox);
            EXPECT_EQ((style & WS_GROUP) != 0, (control.style & StartsGroup) != 0);
            child = GetWindow(child, GW_HWNDNEXT);
        }
        EXPECT_EQ(child, nullptr) << "more controls than the template has";
        DestroyWindow(window);
    }
}

TEST(DialogTemplateBytes, RadioButtonsAndCheckBoxesAreAutomaticAndTheDefaultButtonIsMarked) {
    const std::vector<uint16_t> words =
        BuildDialogTemplate(MainDialogTemplate(), MainDialogFrame());
    const HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                   reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                                   nullptr, QuietDialog, 0);
    ASSERT_NE(window, nullptr);
    const struct {
        int id;
        LONG type;
    } cases[] = {
        {1003, BS_AUTORADIOBUTTON}, {1022, BS_AUTORADIOBUTTON}, {1020, BS_AUTOCHECKBOX},
        {1019, BS_AUTOCHECKBOX},    {1, BS_DEFPUSHBUTTON},      {2, BS_PUSHBUTTON},
    };
    for (const auto& c : cases) {
        // The button type is a number in the low bits, not a set of flags: BS_AUTOCHECKBOX is 3
        // and BS_DEFPUSHBUTTON is 1, so testing single bits would confuse them. Masking and
        // comparing the whole value does not.
        EXPECT_EQ(GetWindowLongW(GetDlgItem(window, c.id), GWL_STYLE) & BS_TYPEMASK, c.type)
            << c.id;
    }
    // The dialog manager keeps the default button's id separately from the button's style, so both
    // are checked. The id is in the low word of the result.
    EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU, 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZEBOX, 0);
    DestroyWindow(window);
}

}  // namespace
}  // namespace glint
