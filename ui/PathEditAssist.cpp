// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PathEditAssist.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

namespace glint {

namespace {

// The local path of the first dropped URL, or an empty text when it is none.
QString DroppedPath(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().isEmpty()) {
        return {};
    }
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString();
}

// Names only: the default provider asks the MIME database, which reads a file's contents to
// guess its type and so blocks for ever on a FIFO or /proc/kmsg.
class PlainIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }
};

class FileDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr) {
            return false;
        }
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (DroppedPath(drag->mimeData()).isEmpty()) {
                    return false;
                }
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString path = DroppedPath(drop->mimeData());
                if (path.isEmpty()) {
                    return false;
                }
                // setText keeps to the edit's length limit like typing does.
                edit->setText(path);
                edit->setFocus(Qt::OtherFocusReason);
                drop->acceptProposedAction();
                return true;
            }
            default:
                return false;
        }
    }
};

// QCompleter hides its list on a click outside it and swallows the click, and the keys typed
// next still go to the edit the list belongs to. Here such a click closes the list and then
// reaches what it was aimed at, as if the list had not been open.
class ClickThroughFilter : public QObject {
public:
    explicit ClickThroughFilter(QWidget& completionList)
        : QObject(&completionList), list(completionList) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &list) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease && releasePending) {
            releasePending = false;  // already passed on with its press
            return true;
        }
        if (event->type() == QEvent::Show) {
            releasePending = false;  // the release went elsewhere; none is owed any more
        }
        if (event->type() != QEvent::MouseButtonPress) {
            return false;
        }
        auto* press = static_cast<QMouseEvent*>(event);
        if (list.rect().contains(press->position().toPoint())) {
            releasePending = false;
            return false;
        }
        list.hide();
        releasePending = PassOn(*press);
        return true;
    }

private:
    // Posts the whole click, press and release, to the window under it, which routes it like
    // any other: the widget there takes the focus and the click. A press alone is lost when
    // its release has come in with it (fast clicks, touchpad taps): the release would reach
    // the list, or the window before the press.
    static bool PassOn(const QMouseEvent& press) {
        const QPoint global = press.globalPosition().toPoint();
        QWidget* target = QApplication::widgetAt(global);
        if (target == nullptr || target->window()->windowHandle() == nullptr) {
            return false;
        }
        QWindow* window = target->window()->windowHandle();
        const QPointF local = window->mapFromGlobal(global);
        QCoreApplication::postEvent(
            window, new QMouseEvent(QEvent::MouseButtonPress, local, local, press.globalPosition(),
                                    press.button(), press.buttons(), press.modifiers(),
                                    press.pointingDevice()));
        QCoreApplication::postEvent(
            window,
            new QMouseEvent(QEvent::MouseButtonRelease, local, local, press.globalPosition(),
                            press.button(), press.buttons() & ~press.button(), press.modifiers(),
                            press.pointingDevice()));
        return true;
    }

    QWidget& list;
    bool releasePending = false;  // the user's own release, which must not click again
};

}  // namespace

void AssistPathEdit(QLineEdit& edit) {
    auto* completer = new QCompleter(&edit);
    auto* model = new QFileSystemModel(completer);
    static PlainIconProvider iconProvider;  // shared by every model, never changed
    model->setIconProvider(&iconProvider);
    model->setOption(QFileSystemModel::DontWatchForChanges);
    model->setRootPath(QString());
    model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    completer->setModel(model);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit.setCompleter(completer);
    // Filters run newest first: this one sees a click before the completer does.
    QAbstractItemView* list = completer->popup();
    list->installEventFilter(new ClickThroughFilter(*list));
    // Nor does the list outlive the focus moving elsewhere, so keys never follow it back.
    QObject::connect(qApp, &QApplication::focusChanged, list,
                     [list, &edit](QWidget*, QWidget* now) {
                         if (now != nullptr && now != &edit && now != list && list->isVisible()) {
                             list->hide();
                         }
                     });
    edit.setAcceptDrops(true);
    edit.installEventFilter(new FileDropFilter(&edit));
}

}  // namespace glint
