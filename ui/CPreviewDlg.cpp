// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CPreviewDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog/DateTimeText.h"
#include "dialog/PreviewPlacement.h"
#include "engine/FrameCanvas.h"
#include "ui/QtUserLocale.h"

namespace glint {
namespace {

constexpr int MillisecondsPerDelayUnit = 10;
const char* const PlayText = "Play";
const char* const PauseText = "Pause";
// The least title bar and borders a window manager adds to a resizable window, assumed where
// it has not shown its frame yet.
constexpr QMargins DecorationAllowance(4, 28, 4, 4);

// The borders a window manager put around `window`, all zero when it has none yet.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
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
    MakeRoomForStatus();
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
        MakeRoomForStatus();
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
    if (onScreen == nullptr || owner == nullptr) {
        return;
    }
    // Not framed yet, this window will get a frame like its owner's from the window manager,
    // with a grip for resizing that the fixed-size owner lacks: the allowance covers that.
    QMargins frame = FrameMargins(*this);
    if (frame.isNull()) {
        const QMargins owners = FrameMargins(*owner);
        frame = QMargins(std::max(owners.left(), DecorationAllowance.left()),
                         std::max(owners.top(), DecorationAllowance.top()),
                         std::max(owners.right(), DecorationAllowance.right()),
                         std::max(owners.bottom(), DecorationAllowance.bottom()));
    }
    const QSize decoration(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize chrome = sizeHint() - picture->sizeHint() + decoration;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect available = onScreen->availableGeometry();
    const PreviewPlacement place = PlacePreview(
        ToScreenRect(ownerFrame), {chrome.width(), chrome.height()}, ToScreenRect(available));
    if (place.dialog != ToScreenRect(ownerFrame)) {
        owner->move(place.dialog.x, place.dialog.y);  // a window's position is its frame's
    }
    setMaximumSize(available.size() - decoration);
    // A small picture makes the window narrow, and its texts wrap into more lines: the window
    // keeps the room they need, and on a screen too small for that it may cover the dialog.
    QRect inside =
        QRect(place.preview.x, place.preview.y, place.preview.width, place.preview.height)
            .marginsRemoved(frame);
    inside.setWidth(std::max(inside.width(), minimumSizeHint().width()));
    if (layout() != nullptr && layout()->hasHeightForWidth()) {
        inside.setHeight(std::max(inside.height(), layout()->totalHeightForWidth(inside.width())));
    }
    const QRect room = available.marginsRemoved(frame);
    inside.moveTop(
        std::max(room.top(), std::min(inside.top(), room.bottom() + 1 - inside.height())));
    setGeometry(inside);  // the inside, which the window manager frames
}

// A narrow window wraps the status into more lines than it was opened for: it grows by what
// they lack, up to the screen's height, and moves up to stay on the screen.
void CPreviewDlg::MakeRoomForStatus() {
    const int lacking = statusLabel->heightForWidth(statusLabel->width()) - statusLabel->height();
    if (lacking <= 0 || !isVisible()) {
        return;
    }
    const int grown = std::min(height() + lacking, maximumHeight());
    const QRect available = screen()->availableGeometry();
    const int overflow = frameGeometry().bottom() + (grown - height()) - available.bottom();
    if (overflow > 0) {
        move(x(), std::max(available.top(), y() - overflow));
    }
    resize(width(), grown);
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
