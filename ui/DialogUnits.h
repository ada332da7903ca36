// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QRect>

namespace glint {

// Verdana 8 pt, or a similar sans-serif face where Verdana is not installed.
QFont DialogFont();

// The dialog's base units: a horizontal dialog unit is a quarter of the font's average
// character width, a vertical one an eighth of its character height.
struct DialogUnits {
    int averageCharWidth = 4;
    int charHeight = 8;

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;
};

DialogUnits MeasureDialogUnits(const QFont& font);

}  // namespace glint
