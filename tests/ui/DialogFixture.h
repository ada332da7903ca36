// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/MemoryKeyStore.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScriptedMessages.h"
#include "ui/CGlintreelDlg.h"
#include "ui/DialogBuilder.h"

namespace glint::test {

// What the tests that drive the main dialog share: a configuration folder of their own, and
// for each test a fresh folder, settings key in memory and scripted message boxes.
class DialogFixture {
protected:
    // From initTestCase: settings files go to the fixture's own configuration folder.
    bool UseOwnConfigHome() {
        if (!configHome.isValid()) {
            return false;
        }
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        return true;
    }

    // From init: nothing an earlier test left carries over.
    void StartAfresh() {
        folder = std::make_unique<TempDir>();
        store = std::make_unique<test::MemoryKeyStore>();
        messages = ScriptedMessages();
    }

    // The main dialog on the fixture's key and message boxes, shown and active.
    std::unique_ptr<CGlintreelDlg> OpenDialog() {
        auto dialog = std::make_unique<CGlintreelDlg>(*store, messages);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowExposed(dialog.get())) {
            qWarning("dialog not exposed");
        }
        return dialog;
    }

    QTemporaryDir configHome;
    std::unique_ptr<TempDir> folder;
    std::unique_ptr<test::MemoryKeyStore> store;
    ScriptedMessages messages;
};

// The progress window of the export that runs, null when none runs: a window of its own.
inline CProgressDlg* RunningProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<CProgressDlg*>(window)) {
            return progress;
        }
    }
    return nullptr;
}

// The edit control `id` of a dialog.
inline QLineEdit* Edit(const QWidget& dialog, int id) {
    return DialogItemAs<QLineEdit>(dialog, id);
}

}  // namespace glint::test
