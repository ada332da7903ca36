// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewLayout.h"

#include <algorithm>

#include "engine/FrameCanvas.h"

namespace glint {
namespace {

// Between the dialog and the window beside it, in pixels.
constexpr int Gap = 8;

}  // namespace

double PictureScale(QSize area) {
    const double across = static_cast<double>(area.width()) / CanvasWidth;
    const double down = static_cast<double>(area.height()) / CanvasHeight;
    // The smaller ratio lets the whole canvas fit; a negative size counts as 0. From 1 up the
    // fraction is dropped, so 2.7 becomes 2, while 0.6 stays.
    const double fits = std::max(0.0, std::min(across, down));
    return fits >= 1.0 ? static_cast<double>(static_cast<int>(fits)) : fits;
}

QRect PlaceBeside(const QRect& ownerFrame, QSize frameSize, QSize smallest,
                  const QRect& available) {
    QSize size = frameSize.boundedTo(available.size());
    const int roomRight = available.right() - ownerFrame.right() - Gap;
    const int roomLeft = ownerFrame.left() - available.left() - Gap;
    // The right side wins if the window fits there, then the left; if neither fits, the roomier
    // one, with ties going right.
    const bool right =
        roomRight >= size.width() || (roomLeft < size.width() && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    // With 412 pixels of room, a 600-pixel window shrinks to 412. Below the smallest width it
    // keeps its size and may cover the owner.
    if (room < size.width() && room >= smallest.width()) {
        size.setWidth(std::min(size.width(), std::max(room, smallest.width())));
    }
    int x = right ? ownerFrame.right() + 1 + Gap : ownerFrame.left() - Gap - size.width();
    // The clamp needs its bounds in order, which boundedTo above ensures.
    x = std::clamp(x, available.left(), available.right() + 1 - size.width());
    const int y =
        std::clamp(ownerFrame.top(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

}  // namespace glint
