// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace glint {

namespace {

// Converts dialog units to pixels for a given font. MeasureDialogUnits takes the font's average
// character width and its height, and the DialogUnits methods scale by them. Measure with the font
// the dialog really uses, or the controls will not fit their text.
constexpr int DialogFontPoints = 8;
constexpr int HorizontalUnitsPerChar = 4;
constexpr int VerticalUnitsPerChar = 8;
const char* const AverageWidthSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int AverageWidthSampleLength = 52;

// Rounds value * units / divisor to the nearest integer.
int ScaleRounded(int value, int units, int divisor) {
    // Half the divisor is added away from zero: 7 units at width 6 give 42 / 4, rounded to 11, and
    // -7 give -11. The 64-bit product cannot overflow.
    const long long product = static_cast<long long>(value) * units;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

QFont DialogFont() {
    QFont font;
    font.setFamilies({"Verdana", "DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(DialogFontPoints);
    return font;
}

int DialogUnits::ToPixelsX(int units) const {
    return ScaleRounded(units, averageCharWidth, HorizontalUnitsPerChar);
}

int DialogUnits::ToPixelsY(int units) const {
    return ScaleRounded(units, charHeight, VerticalUnitsPerChar);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

DialogUnits MeasureDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // A sample 340 pixels wide gives 340 / 26 = 13, then (13 + 1) / 2 = 7.
    const int sampleWidth = metrics.horizontalAdvance(QString::fromLatin1(AverageWidthSample));
    // Rounded to the nearest pixel, as the average of the 52 letters.
    const int average = (sampleWidth / (AverageWidthSampleLength / 2) + 1) / 2;
    // At least 1, so no font can shrink the whole dialog to nothing.
    return DialogUnits{average > 0 ? average : 1, metrics.height() > 0 ? metrics.height() : 1};
}

}  // namespace glint
