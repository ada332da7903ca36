// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SiteMapRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>
#include <memory>
#include <optional>

#include "dialog/ViewTexts.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

namespace {

// Hands the worker's progress to the window on the interface thread.
class WindowProgress : public MapProgress {
public:
    explicit WindowProgress(QProgressDialog& progressWindow) : window(progressWindow) {}
    // Runs on the worker thread, so it must not touch the window directly. `index` starts at 0:
    // for the first of three maps the label says 1 of 3 while the bar stands at 0, so the bar
    // shows the maps already finished.
    void MapStarted(int index, int count, const std::string& fileName) override {
        const QString text = QString("Drawing map %1 of %2: %3")
                                 .arg(index + 1)
                                 .arg(count)
                                 .arg(QString::fromStdString(fileName));
        // The text is captured by value because this method has returned by the time the window's
        // thread runs the call.
        QMetaObject::invokeMethod(
            &window,
            [this, text, index] {
                window.setLabelText(text);
                window.setValue(index);
            },
            Qt::QueuedConnection);
    }

private:
    QProgressDialog& window;
};

}  // namespace

Expected<WrittenSiteMaps> RunSiteMaps(QWidget* owner, const SiteMapRequest& request,
                                      const std::string& folder) {
    QProgressDialog window(owner);
    window.setWindowTitle(QString::fromLatin1(MakingMapsTitle));
    window.setLabelText(QString::fromLatin1(ReadingShorelineText));
    window.setCancelButton(nullptr);
    window.setRange(0, RangeCount);
    window.setMinimumDuration(0);
    window.setWindowModality(Qt::WindowModal);
    window.setValue(0);
    window.show();

    WindowProgress progress(window);
    // Filled on the worker thread and read here only after wait(), so it needs no lock.
    std::optional<Expected<WrittenSiteMaps>> maps;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { maps.emplace(WriteSiteMaps(request, folder, progress)); }));
    QEventLoop loop;
    // The signal is raised on the worker thread and reaches the loop as a queued event. It
    // therefore ends the loop even when the worker finishes before exec() begins.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The finished signal comes slightly before the thread has really ended, and a QThread must
    // not be deleted while it runs.
    worker->wait();
    // Progress posted after the last map would otherwise reach a closed window.
    QCoreApplication::removePostedEvents(&window);
    // Reaching the maximum makes a QProgressDialog reset and hide itself.
    window.setValue(RangeCount);
    return std::move(*maps);
}

}  // namespace glint
