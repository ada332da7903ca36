// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>

#include "dialog/DialogTemplate.h"
#include "dialog/DialogWindow.h"
#include "ui/MessageService.h"

// Gives dialog behaviour written without Qt a way to work on a real Qt dialog, through the
// DialogWindow interface. The object keeps references to the dialog, its template and the message
// service and owns none of them, so all three must outlive it.
class QDialog;
class QWidget;

namespace glint {

// A dialog built by BuildDialog, as the dialog's behaviour reaches it: controls by id (their
// objectName), message boxes through `messages`.
class QtDialogWindow : public DialogWindow {
public:
    QtDialogWindow(QDialog& dialog, const DialogTemplate& dialogTemplate, MessageService& messages);

    std::string GetItemText(int id) const override;
    void SetItemText(int id, const std::string& text) override;
    bool IsChecked(int id) const override;
    void SetChecked(int id, bool checked) override;
    void EnableItem(int id, bool enabled) override;
    void FocusItem(int id) override;
    void LimitText(int id, size_t maxBytes) override;
    void AcceptIntegerInput(int id, bool negativeAllowed) override;
    void SetBarRange(int id, int minimum, int maximum) override;
    void SetBarPosition(int id, int position) override;
    void SetTitle(const std::string& title) override;
    MessageAnswer ShowMessageBox(const std::string& text, MessageIcon icon,
                                 MessageButtons buttons) override;
    void ShowMinimised() override;
    void Restore() override;
    void ShowWaitCursor(bool shown) override;
    void PaintNow() override;

private:
    QDialog& dialog;
    // Read again whenever a push button is enabled, so it must describe the same controls, with
    // the same ids, as `dialog`.
    const DialogTemplate& dialogTemplate;
    MessageService& messages;
    // Set by ShowMinimised and used by Restore. A QPointer turns null by itself if the widget is
    // deleted in between.
    QPointer<QWidget> focusBeforeMinimised;
};

}  // namespace glint
