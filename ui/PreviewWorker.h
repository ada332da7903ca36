// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "export/FrameSchedule.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// One rendered preview frame and what is known of the export it belongs to.
struct PreviewFrame {
    uint64_t settingsVersion = 0;  // grows with every change of settings
    int32_t frameNumber = 0;       // 0 when the period gives no frame
    QImage image;                  // 640 x 480, the GIF's palette
    COleDateTime frameTime;
    FrameSchedule schedule;
    int frameDelay = 0;  // hundredths of a second after this frame
    QString notes;       // map problems and export warnings of these settings, one to a line
};

// Renders preview frames on a thread of its own. Only the newest request counts: one made while
// a frame renders replaces any that waits, so a dragged slider never queues up work.
class PreviewWorker : public QObject {
    Q_OBJECT
public:
    PreviewWorker();
    ~PreviewWorker() override;  // waits for the frame being rendered

    void SetSettings(const ExportSettings& settings);
    void RequestFrame(int32_t frameNumber);

signals:
    void FrameReady(const glint::PreviewFrame& frame);  // delivered on the owner's thread
    // The size of the file of the settings of `settingsVersion`, once counted.
    void SizeCounted(quint64 settingsVersion, quint64 fileBytes);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::optional<ExportSettings> newSettings;
    int32_t requestedFrame = 1;
    bool pending = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace glint
