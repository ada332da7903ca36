// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CPreviewDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog/PreviewPlacement.h"
#include "dialog/PreviewTexts.h"
#include "dialog/ViewTexts.h"
#include "engine/FrameCanvas.h"
#include "ui/QtUserLocale.h"

namespace glint {
namespace {

constexpr int MillisecondsPerDelayUnit = 10;
constexpr int StatusLines = 4;
constexpr int SettleMs = 200;
// The title bar and borders a window manager adds, assumed while no window shows one yet.
constexpr QMargins DecorationAllowance(4, 28, 4, 4);
// The bottom edge of a resizable window's frame, at least: openbox draws a 5-pixel grip there.
constexpr int ResizeGripAllowance = 6;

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
    setWindowTitle(QString::fromLatin1(PreviewTitle));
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
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notes scroll where there are many, so that they never take the picture's room: the
    // window is sized for the picture at 1:1 before the notes are known.
    auto* statusArea = new QScrollArea(this);
    statusArea->setWidget(statusLabel);
    statusArea->setWidgetResizable(true);
    statusArea->setFrameShape(QFrame::StyledPanel);
    statusArea->setFrameShadow(QFrame::Sunken);
    statusArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statusArea->setFixedHeight(statusLabel->fontMetrics().height() * StatusLines +
                               2 * statusArea->frameWidth());

    auto* controls = new QHBoxLayout;
    controls->addWidget(playButton);
    controls->addWidget(slider, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addLayout(controls);
    layout->addWidget(frameLabel);
    layout->addWidget(summaryLabel);
    layout->addWidget(statusArea);

    playTimer.setSingleShot(true);
    connect(&playTimer, &QTimer::timeout, this, &CPreviewDlg::ShowNextFrame);
    connect(slider, &QSlider::valueChanged, this,
            [this](int value) { worker.RequestFrame(value); });
    connect(playButton, &QPushButton::clicked, this, &CPreviewDlg::TogglePlaying);
    connect(&worker, &PreviewWorker::FrameReady, this, &CPreviewDlg::OnFrameReady);
    connect(&worker, &PreviewWorker::SizeCounted, this, &CPreviewDlg::OnSizeCounted);
}

void CPreviewDlg::ShowSettings(const ExportSettings& settings) {
    problem.clear();
    worker.SetSettings(settings);
    worker.RequestFrame(slider->value());
}

void CPreviewDlg::ShowProblem(const std::string& text) {
    problem = QString::fromStdString(text);
    statusLabel->setText(problem);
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
    if (frame.settingsVersion != shownVersion) {
        shownVersion = frame.settingsVersion;
        countedBytes.reset();
    }
    shownSchedule = frame.schedule;
    const QtUserLocale userLocale(locale);
    frameLabel->setText(QString::fromStdString(
        PreviewFrameLine(frame.frameNumber, count, frame.frameTime, userLocale)));
    ShowSummary();
    if (frame.frameNumber >= 1) {
        picture->SetImage(frame.image);
    } else {
        picture->Clear();
        playTimer.stop();
        playButton->setText(QString::fromLatin1(PlayText));
    }
    if (problem.isEmpty()) {
        statusLabel->setText(frame.notes);
    }
    if (playButton->text() == QLatin1String(PauseText) && !playTimer.isActive()) {
        playTimer.start(std::max(1, currentDelay) * MillisecondsPerDelayUnit);
    }
    emit FrameShown(frame.frameNumber);
}

void CPreviewDlg::OnSizeCounted(quint64 settingsVersion, quint64 fileBytes) {
    if (settingsVersion >= shownVersion) {
        shownVersion = settingsVersion;
        countedBytes = fileBytes;
        ShowSummary();
    }
}

void CPreviewDlg::ShowSummary() {
    summaryLabel->setText(QString::fromStdString(
        PreviewSummaryLine(shownSchedule, countedBytes, QtUserLocale(locale))));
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
    // Not framed yet, this window will get the frame its owner has from the window manager,
    // and below it the grip for resizing that the fixed-size owner lacks.
    QMargins frame = FrameMargins(*this);
    if (frame.isNull()) {
        frame = FrameMargins(*owner);
        if (frame.isNull()) {
            frame = DecorationAllowance;
        }
        frame.setBottom(std::max(frame.bottom(), ResizeGripAllowance));
    }
    const QSize decoration(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize chrome = sizeHint() - picture->sizeHint() + decoration;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect available = onScreen->availableGeometry();
    const PreviewPlacement placement =
        PlacePreview({ownerFrame.x(), ownerFrame.y(), ownerFrame.width(), ownerFrame.height()},
                     {chrome.width(), chrome.height()},
                     {available.x(), available.y(), available.width(), available.height()});
    if (placement.dialog.x != ownerFrame.x() || placement.dialog.y != ownerFrame.y()) {
        owner->move(placement.dialog.x, placement.dialog.y);  // move() places the frame's corner
    }
    setMaximumSize(available.size() - decoration);
    const QRect place(placement.preview.x, placement.preview.y, placement.preview.width,
                      placement.preview.height);
    const QRect inside = place.marginsRemoved(frame);  // what the window manager frames
    setGeometry(inside);
    // A window manager that maps the window while the request is on its way may keep the size
    // the window was mapped with: asked again once the window is on the screen.
    QTimer::singleShot(SettleMs, this, [this, inside] {
        if (size() != inside.size()) {
            resize(inside.size());
        }
    });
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
