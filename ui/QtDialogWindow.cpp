// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtDialogWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/CByteLimitValidator.h"
#include "ui/DialogBuilder.h"

namespace glint {

namespace {

// Carries out the dialog behaviour's calls on Qt widgets. Calls about a control look it up by id
// and cast it to the widget type they need; when that fails, the getters answer with an empty text
// or false and the other calls leave the dialog alone. The template is consulted only to learn
// which button is the default one. ShowMinimised and Restore belong together through the saved
// focus, and ShowWaitCursor has to be called in pairs.
bool IsDefaultButton(const DialogTemplate& dialogTemplate, int id) {
    return std::any_of(dialogTemplate.controls.begin(), dialogTemplate.controls.end(),
                       [id](const ControlTemplate& control) {
                           return control.id == id &&
                                  control.kind == ControlKind::DefaultPushButton;
                       });
}

}  // namespace

QtDialogWindow::QtDialogWindow(QDialog& window, const DialogTemplate& controls,
                               MessageService& messageService)
    : dialog(window), dialogTemplate(controls), messages(messageService) {}

std::string QtDialogWindow::GetItemText(int id) const {
    QWidget* item = DialogItem(dialog, id);
    // Edits, labels and buttons share no base class with a text, so each type is tried in turn; a
    // missing control fails all three casts.
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
        return edit->text().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(item)) {
        return label->text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        return button->text().toStdString();
    }
    return {};
}

void QtDialogWindow::SetItemText(int id, const std::string& text) {
    SetDlgItemText(dialog, id, QString::fromStdString(text));
    if (auto* edit = DialogItemAs<QLineEdit>(dialog, id)) {
        edit->setCursorPosition(0);  // a long text shows its start
    }
}

bool QtDialogWindow::IsChecked(int id) const {
    const auto* button = DialogItemAs<QAbstractButton>(dialog, id);
    return button != nullptr && button->isChecked();
}

void QtDialogWindow::SetChecked(int id, bool checked) {
    auto* button = DialogItemAs<QAbstractButton>(dialog, id);
    if (button == nullptr) {
        return;
    }
    QButtonGroup* group = button->group();
    // Kept so that a group that was not exclusive stays that way. While exclusivity is off, a
    // button changes alone: checking it does not release its neighbours.
    const bool exclusive = group != nullptr && group->exclusive();
    // An exclusive group never lets its checked button go; none selected is a valid state.
    if (exclusive) {
        group->setExclusive(false);
    }
    button->setChecked(checked);
    if (exclusive) {
        group->setExclusive(true);
    }
}

void QtDialogWindow::EnableItem(int id, bool enabled) {
    QWidget* item = DialogItem(dialog, id);
    if (item == nullptr) {
        return;
    }
    item->setEnabled(enabled);
    // A disabled button loses its default role; it gets it back with its input.
    if (auto* button = qobject_cast<QPushButton*>(item);
        button != nullptr && enabled && IsDefaultButton(dialogTemplate, id)) {
        button->setDefault(true);
    }
}

void QtDialogWindow::FocusItem(int id) {
    if (QWidget* control = DialogItem(dialog, id)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // With the whole text selected, the next key typed replaces it.
            edit->selectAll();
        }
    }
}

void QtDialogWindow::LimitText(int id, size_t maxBytes) {
    auto* edit = DialogItemAs<QLineEdit>(dialog, id);
    // The first limit stays: an edit that already has a validator is left as it is. The limit
    // counts bytes, whereas QLineEdit's own maximum length counts characters. The edit is the
    // validator's parent and deletes it.
    if (edit != nullptr && edit->validator() == nullptr) {
        edit->setValidator(new CByteLimitValidator(static_cast<int>(maxBytes), edit));
    }
}

void QtDialogWindow::AcceptIntegerInput(int, bool) {}

void QtDialogWindow::SetBarRange(int id, int minimum, int maximum) {
    if (auto* bar = DialogItemAs<QProgressBar>(dialog, id)) {
        bar->setRange(minimum, maximum);
    }
}

void QtDialogWindow::SetBarPosition(int id, int position) {
    if (auto* bar = DialogItemAs<QProgressBar>(dialog, id)) {
        bar->setValue(position);
    }
}

void QtDialogWindow::SetTitle(const std::string& title) {
    dialog.setWindowTitle(QString::fromStdString(title));
}

MessageAnswer QtDialogWindow::ShowMessageBox(const std::string& text, MessageIcon icon,
                                             MessageButtons buttons) {
    // Before the dialog shows (settings that cannot be loaded) a box stands on its own.
    QWidget* owner = dialog.isVisible() ? &dialog : nullptr;
    return messages.ShowMessageBox(owner, QString::fromStdString(text), icon, buttons);
}

void QtDialogWindow::ShowMinimised() {
    // Disabling a button of the dialog moves the focus on; it comes back with Restore.
    focusBeforeMinimised = dialog.focusWidget();
    dialog.showMinimized();
}

void QtDialogWindow::Restore() {
    dialog.showNormal();
    dialog.activateWindow();
    // The pointer is null when nothing had the focus or when that widget has been deleted since;
    // the focus is then left where Qt puts it.
    if (focusBeforeMinimised) {
        focusBeforeMinimised->setFocus(Qt::OtherFocusReason);
    }
}

void QtDialogWindow::ShowWaitCursor(bool shown) {
    if (shown) {
        // Qt stacks override cursors, so each call with true needs one with false: after two with
        // true, a single false still leaves the wait cursor showing.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtDialogWindow::PaintNow() {
    dialog.raise();
    // Paints at once, where update() would wait for the event loop, which does not run during long
    // work on this thread. The event processing that follows also delivers timers and posted
    // calls, so other handlers may run before this method returns.
    dialog.repaint();
    // Keeps the window painted and answering the window system, while clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace glint
