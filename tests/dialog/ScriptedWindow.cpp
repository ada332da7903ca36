// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialog/ScriptedWindow.h"

#include <algorithm>

#include "dialog/ControlIds.h"

namespace glint::test {

// Holds a dialog's state in maps and sets, so that tests can fill in controls and read back what
// the tested code did. Absence stands for the default: an id never touched has empty text, is
// unchecked and is enabled. Message boxes are recorded first and then answered at once, so answers
// must be queued before the tested call.
std::string ScriptedWindow::GetItemText(int id) const {
    const auto text = texts.find(id);
    return text == texts.end() ? std::string() : text->second;
}

void ScriptedWindow::SetChecked(int id, bool check) {
    if (check) {
        checked.insert(id);
    } else {
        checked.erase(id);
    }
}

void ScriptedWindow::EnableItem(int id, bool enabled) {
    if (enabled) {
        disabled.erase(id);
    } else {
        disabled.insert(id);
    }
    // Recorded on each call, even when the state stays the same, so repeated enabling shows up in
    // the events.
    if (id == CreateGifId) {
        events.push_back(enabled ? "Create GIF enabled" : "Create GIF disabled");
    }
}

void ScriptedWindow::SetBarRange(int id, int minimum, int maximum) {
    barRanges[id] = {minimum, maximum};
}

MessageAnswer ScriptedWindow::ShowMessageBox(const std::string& text, MessageIcon icon,
                                             MessageButtons buttons) {
    boxes.push_back({text, icon, buttons});
    // A box with only OK leaves the queue alone, so tests queue answers for real questions only.
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (answers.empty()) {
        return MessageAnswer::Yes;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedWindow::BoxTexts() const {
    std::vector<std::string> shown;
    for (const ShownBox& box : boxes) {
        shown.push_back(box.text);
    }
    return shown;
}

void ScriptedWindow::ClickRadio(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        // Only a button that starts a group is used to look the group up, so each group is handled
        // once.
        if (control.kind != ControlKind::RadioButton || (control.style & StartsGroup) == 0) {
            continue;
        }
        const std::vector<int> group = RadioGroupIds(dialog, control.id);
        // Groups without `id` keep their selection, and an id found in no group changes nothing.
        if (std::find(group.begin(), group.end(), id) != group.end()) {
            for (int member : group) {
                SetChecked(member, member == id);
            }
        }
    }
}

}  // namespace glint::test
