// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScaledPicture.h"

#include <QPainter>
#include <cmath>

#include "dialog/PreviewPlacement.h"
#include "engine/FrameCanvas.h"

namespace glint {
namespace {

// The smallest the picture gets when the window is made small: a quarter of its size.
constexpr int SmallestDivisor = 4;

}  // namespace

ScaledPicture::ScaledPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tells Qt not to clear the background before painting, which avoids flicker. In return
    // paintEvent must cover the whole widget, as its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScaledPicture::SetImage(const QImage& frame) {
    image = frame;
    update();
}

void ScaledPicture::Clear() {
    image = QImage();
    update();
}

QSize ScaledPicture::sizeHint() const {
    return {CanvasWidth, CanvasHeight};
}

QSize ScaledPicture::minimumSizeHint() const {
    return {CanvasWidth / SmallestDivisor, CanvasHeight / SmallestDivisor};
}

void ScaledPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // No picture yet, or Clear was called: the widget stays black.
    if (image.isNull()) {
        return;
    }
    const double scale = PictureScale(width(), height());
    const QSize shown(static_cast<int>(std::lround(CanvasWidth * scale)),
                      static_cast<int>(std::lround(CanvasHeight * scale)));
    // Half of the spare room goes to each side. At scale 2 in a widget of 1300 x 1000 the picture
    // takes 1280 x 960 and starts at (10, 20).
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                       shown);
    // Smoothing would blur the edges between enlarged pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
}

}  // namespace glint
