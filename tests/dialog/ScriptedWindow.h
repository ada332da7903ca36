// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialog/DialogTemplate.h"
#include "dialog/DialogWindow.h"

namespace glint::test {

struct ShownBox {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
};

// A window without a toolkit: controls are entries in maps that a test fills in as a user
// would type, and every message box, focus move and export state is recorded. Message boxes
// with Yes and No take their answers from `answers` (Yes when it runs out).
class ScriptedWindow : public DialogWindow {
public:
    std::string GetItemText(int id) const override;
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    bool IsChecked(int id) const override { return checked.contains(id); }
    void SetChecked(int id, bool check) override;
    void EnableItem(int id, bool enabled) override;
    void FocusItem(int id) override { focused = id; }
    void LimitText(int id, size_t maxBytes) override { textLimits[id] = maxBytes; }
    void AcceptIntegerInput(int id, bool negativeAllowed) override {
        integerInputs[id] = negativeAllowed;
    }
    void SetBarRange(int id, int minimum, int maximum) override;
    void SetBarPosition(int id, int position) override { barPositions[id] = position; }
    void SetTitle(const std::string& text) override { title = text; }
    MessageAnswer ShowMessageBox(const std::string& text, MessageIcon icon,
                                 MessageButtons buttons) override;
    void ShowMinimised() override { events.push_back("minimised"); }
    void Restore() override { events.push_back("restored"); }
    void ShowWaitCursor(bool shown) override {
        events.push_back(shown ? "wait cursor" : "normal cursor");
    }
    void PaintNow() override { ++paints; }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> BoxTexts() const;
    // Types `text` into an edit, replacing what it held.
    void Type(int id, const std::string& text) { texts[id] = text; }
    // Clicks radio button `id`: it is selected, the others of its group in `dialog` cleared.
    void ClickRadio(const DialogTemplate& dialog, int id);

    std::map<int, std::string> texts;
    std::set<int> checked;
    std::set<int> disabled;
    std::map<int, size_t> textLimits;
    std::map<int, bool> integerInputs;  // edits that take integers: whether a minus may start
    std::map<int, std::pair<int, int>> barRanges;
    std::map<int, int> barPositions;
    int paints = 0;
    int focused = NoControlId;
    std::string title;
    std::vector<ShownBox> boxes;
    std::deque<MessageAnswer> answers;
    std::vector<std::string> events;  // minimised, restored, cursors, "Create GIF" on and off
};

}  // namespace glint::test
