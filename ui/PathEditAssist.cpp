// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PathEditAssist.h"

#include <QAbstractFileIconProvider>
#include <QCompleter>
#include <QDir>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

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
    edit.setAcceptDrops(true);
    edit.installEventFilter(new FileDropFilter(&edit));
}

}  // namespace glint
