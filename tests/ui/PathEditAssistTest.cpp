// SPDX-License-Identifier: GPL-3.0-or-later
// The file completion of a path edit, driven through the window as a user's mouse and keys are.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tests/support/TempDir.h"
#include "ui/PathEditAssist.h"

using namespace glint;

namespace {

// Long enough for the file-system model to list a folder and the popup to follow.
constexpr int WaitMs = 5000;

}  // namespace

class PathEditAssistTest : public QObject {
    Q_OBJECT

private:
    // Types `text` as key presses into whatever has the keyboard, as a user's typing goes.
    static void TypeIntoWindow(QWidget& window, const QString& text) {
        for (const QChar character : text) {
            QTest::keyClick(window.windowHandle(), character.toLatin1());
        }
    }

    // Waits until the completer's model has listed the folder of `path`.
    static bool WaitForListing(const QLineEdit& edit, const QString& folder) {
        auto* model = qobject_cast<QFileSystemModel*>(edit.completer()->model());
        return model != nullptr &&
               QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) > 0; }, WaitMs);
    }

private slots:
    // Seen by a user: the list stayed open after a whole map path, the click on the next field
    // only closed it, and the "4" typed there replaced the map path.
    void AClickOutsideTheListActsAndTheTypingGoesToTheClickedField() {
        test::TempDir dir;
        test::WriteFileBytes(dir.File("map-100mi.bmp"), "BM");
        test::WriteFileBytes(dir.File("map-200mi.bmp"), "BM");
        QWidget window;
        auto* path = new QLineEdit(&window);
        auto* rings = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(path);
        layout->addWidget(rings);
        AssistPathEdit(*path);
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        path->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(path->hasFocus());

        const QString folder = QString::fromStdString(dir.Path());
        const QString whole = QString::fromStdString(dir.File("map-100mi.bmp"));
        TypeIntoWindow(window, folder + "/");
        QVERIFY(WaitForListing(*path, folder));
        TypeIntoWindow(window, whole.mid(folder.size() + 1));
        QTest::qWait(200);  // the list shows what the folder listing offers
        QCOMPARE(path->text(), whole);

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          rings->mapTo(&window, rings->rect().center()));
        QTRY_VERIFY(rings->hasFocus());
        TypeIntoWindow(window, "4");
        QCOMPARE(path->text(), whole);
        QCOMPARE(rings->text(), QString("4"));
        QVERIFY(!path->completer()->popup()->isVisible());
    }
};

QTEST_MAIN(PathEditAssistTest)
#include "PathEditAssistTest.moc"
