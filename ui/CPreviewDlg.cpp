// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CPreviewDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog/DateTimeText.h"
#include "engine/FrameCanvas.h"
#include "ui/PreviewLayout.h"
#include "ui/QtUserLocale.h"

namespace glint {
namespace {

constexpr int MillisecondsPerDelayUnit = 10;
const char* const PlayText = "Play";
const char* const PauseText = "Pause";
// The title bar and borders a window manager adds, assumed while no window shows one yet.
constexpr QMargins DecorationAllowance(4, 28, 4, 4);

// The borders a window manager put around `window`, all zero when it has none yet.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

}  // namespace

CPreviewDlg::CPreviewDlg(QWidget* owner, QLocale textLocale)
    : QWidget(owner, Qt::Window), locale(std::move(textLocale)) {
    setWindowTitle(QStringLiteral("Glintreel preview"));
    // Named, so that tests and accessibility tools can find the parts.
    picture = new ScaledPicture(this);
    picture->setObjectName(QStringLiteral("picture"));
    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("frameSlider"));
    slider->setRange(1, 1);
    playButton = new QPushButton(QString::fromLatin1(PlayText), this);
    playButton->setObjectName(QStringLiteral("playButton"));
    frameLabel = new QLabel(this);
    frameLabel->setObjectName(QStringLiteral("frameLabel"));
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(true);
    statusLabel->setFrameShape(QFrame::StyledPanel);
    statusLabel->setFrameShadow(QFrame::Sunken);
    statusLabel->setMinimumHeight(statusLabel->fontMetrics().height() * 3);
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* controls = new QHBoxLayout;
    controls->addWidget(playButton);
    controls->addWidget(slider, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addLayout(controls);
    layout->addWidget(frameLabel);
    layout->addWidget(summaryLabel);
    layout->addWidget(statusLabel);

    playTimer.setSingleShot(true);
    connect(&playTimer, &QTimer::timeout, this, &CPreviewDlg::ShowNextFrame);
    connect(slider, &QSlider::valueChanged, this,
            [this](int value) { worker.RequestFrame(value); });
    connect(playButton, &QPushButton::clicked, this, &CPreviewDlg::TogglePlaying);
    connect(&worker, &PreviewWorker::FrameReady, this, &CPreviewDlg::OnFrameReady);
}

void CPreviewDlg::SetSettings(const ExportSettings& settings) {
    problem.clear();
    worker.SetSettings(settings);
    worker.RequestFrame(slider->value());
}

void CPreviewDlg::ShowProblem(const QString& text) {
    problem = text;
    statusLabel->setText(text);
}

void CPreviewDlg::OnFrameReady(const PreviewFrame& frame) {
    const int32_t count = frame.schedule.frameCount;
    {
        const QSignalBlocker block(slider);
        slider->setRange(1, std::max(1, count));
        if (frame.frameNumber >= 1) {
            slider->setValue(frame.frameNumber);
        }
    }
    slider->setEnabled(count > 1);
    playButton->setEnabled(count > 1);
    currentDelay = frame.frameDelay;
    if (frame.frameNumber >= 1) {
        picture->SetImage(frame.image);
        frameLabel->setText(QStringLiteral("Frame %1 of %2: %3")
                                .arg(frame.frameNumber)
                                .arg(count)
                                .arg(QString::fromStdString(
                                    FormatDateTimeText(frame.frameTime, QtUserLocale(locale)))));
        summaryLabel->setText(
            QStringLiteral("%1 frames, %2 seconds, about %3 (measured on %4 of them)")
                .arg(count)
                .arg(frame.schedule.lengthSeconds, 0, 'f', 2)
                .arg(locale.formattedDataSize(static_cast<qint64>(frame.estimatedBytes)))
                .arg(frame.framesMeasured));
    } else {
        picture->Clear();
        frameLabel->setText(QStringLiteral("No frame"));
        summaryLabel->clear();
        playTimer.stop();
        playButton->setText(QString::fromLatin1(PlayText));
    }
    if (problem.isEmpty()) {
        statusLabel->setText(frame.notes.join(QLatin1Char('\n')));
    }
    if (playButton->text() == QLatin1String(PauseText) && !playTimer.isActive()) {
        playTimer.start(std::max(1, currentDelay) * MillisecondsPerDelayUnit);
    }
    emit FrameShown(frame.frameNumber);
}

void CPreviewDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPreviewDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed) {
        placed = true;
        PlaceBesideOwner();
    }
}

// Once, when first shown: later the user's own placement and size count.
void CPreviewDlg::PlaceBesideOwner() {
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QScreen* onScreen = owner != nullptr ? owner->screen() : screen();
    if (onScreen == nullptr) {
        return;
    }
    // Not framed yet, this window will get the frame its owner has from the window manager.
    QMargins frame = FrameMargins(*this);
    if (frame.isNull() && owner != nullptr) {
        frame = FrameMargins(*owner);
    }
    if (frame.isNull()) {
        frame = DecorationAllowance;
    }
    const QSize decoration(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect ownerFrame = owner != nullptr ? owner->frameGeometry() : QRect();
    const QRect available = onScreen->availableGeometry();
    const QRect place =
        PlaceBeside(ownerFrame, sizeHint() + decoration, minimumSizeHint() + decoration, available);
    setMaximumSize(available.size() - decoration);
    setGeometry(place.marginsRemoved(frame));  // the inside, which the window manager frames
}

void CPreviewDlg::TogglePlaying() {
    if (playButton->text() == QLatin1String(PauseText)) {
        playTimer.stop();
        playButton->setText(QString::fromLatin1(PlayText));
        return;
    }
    playButton->setText(QString::fromLatin1(PauseText));
    ShowNextFrame();
}

// The next frame is asked for when this one's pause is over; when rendering takes longer, the
// animation slows down instead of skipping frames.
void CPreviewDlg::ShowNextFrame() {
    const int next = slider->value() >= slider->maximum() ? 1 : slider->value() + 1;
    slider->setValue(next);
}

}  // namespace glint
