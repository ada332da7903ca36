// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QSize>

namespace glint {

// How much the preview enlarges or shrinks the 640 x 480 picture to fit `area`: the largest
// whole factor that fits, or, when not even 1:1 fits, the fraction that fits exactly.
double PictureScale(QSize area);

// Where a window of `frameSize` (frame included) goes beside the dialog at `ownerFrame`: on the
// right when it fits there, else on the left when it fits there, else narrowed into the side
// with more room when `smallest` fits there; level with the dialog's top, within `available`,
// and never larger than it. It covers the dialog only when not even `smallest` fits beside it.
QRect PlaceBeside(const QRect& ownerFrame, QSize frameSize, QSize smallest, const QRect& available);

}  // namespace glint
