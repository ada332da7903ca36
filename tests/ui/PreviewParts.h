// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QString>

#include "ui/CPreviewDlg.h"
#include "ui/ScaledPicture.h"

namespace glint::test {

// The preview window of the main dialog once "Preview..." has opened it, else null.
inline CPreviewDlg* PreviewWindowOf(const QWidget& dialog) {
    return dialog.findChild<CPreviewDlg*>();
}

// The parts of the preview window that tests and screenshots look at, found by their names.
template <class Part>
Part& PreviewPart(const CPreviewDlg& preview, const char* name) {
    Part* part = preview.findChild<Part*>(QString::fromLatin1(name));
    Q_ASSERT(part != nullptr);
    return *part;
}

inline QString StatusText(const CPreviewDlg& preview) {
    return PreviewPart<QLabel>(preview, "statusLabel").text();
}
inline QString FrameText(const CPreviewDlg& preview) {
    return PreviewPart<QLabel>(preview, "frameLabel").text();
}
inline QString SummaryText(const CPreviewDlg& preview) {
    return PreviewPart<QLabel>(preview, "summaryLabel").text();
}
inline QImage Picture(const CPreviewDlg& preview) {
    return PreviewPart<ScaledPicture>(preview, "picture").Image();
}
inline QSlider& Slider(const CPreviewDlg& preview) {
    return PreviewPart<QSlider>(preview, "frameSlider");
}
inline QPushButton& PlayButton(const CPreviewDlg& preview) {
    return PreviewPart<QPushButton>(preview, "playButton");
}

}  // namespace glint::test
