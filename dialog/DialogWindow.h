// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace glint {

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
// YesNo has Yes as its default button (Enter answers Yes), YesNoDefaultNo has No.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No };

// A window built from a dialog template, as the dialog's behaviour sees it: its controls by id
// and texts in UTF-8. Each window toolkit implements it once. A missing id reads as empty or
// unchecked, and changing it does nothing.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    // The text of an edit, a static text or a button.
    virtual std::string GetItemText(int id) const = 0;
    virtual void SetItemText(int id, const std::string& text) = 0;
    // Check boxes and radio buttons; every button of a radio group may be cleared.
    virtual bool IsChecked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual void EnableItem(int id, bool enabled) = 0;
    // Moves the focus to the control; an edit's whole text is selected.
    virtual void FocusItem(int id) = 0;

    // What the user may type, paste or drop into an edit: at most `maxBytes` bytes of UTF-8,
    // an insertion cut to what fits (FitEditChange).
    virtual void LimitText(int id, size_t maxBytes) = 0;
    // Only text that can still become an integer (IsIntegerInput), with a minus sign only when
    // `negativeAllowed`.
    virtual void AcceptIntegerInput(int id, bool negativeAllowed) = 0;

    // A progress bar's range and position.
    virtual void SetBarRange(int id, int minimum, int maximum) = 0;
    virtual void SetBarPosition(int id, int position) = 0;

    virtual void SetTitle(const std::string& title) = 0;
    // A modal message box owned by the window, captioned with the program's name; a box given
    // no icon gets the exclamation mark.
    virtual MessageAnswer ShowMessageBox(const std::string& text, MessageIcon icon,
                                         MessageButtons buttons) = 0;

    // Around an export: the window minimised and back as it was (focus included), the wait
    // cursor, and painting while the export keeps the user-interface thread.
    virtual void ShowMinimised() = 0;
    virtual void Restore() = 0;
    virtual void ShowWaitCursor(bool shown) = 0;
    // Brings the window to the top and paints it now, without handling user input.
    virtual void PaintNow() = 0;
};

}  // namespace glint
