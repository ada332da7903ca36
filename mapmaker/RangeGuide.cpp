// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/RangeGuide.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "archive/StrikeGeometry.h"
#include "drawing/BitmapFont.h"
#include "io/WholeFile.h"
#include "mapmaker/MapBitmap.h"
#include "mapmaker/PictureCodec.h"

namespace glint {
namespace {

// Draws how far each range's map reaches as coloured outlines on a transparent picture with one
// common scale in miles. FrameOf turns canvas pixels into miles for a range, Guide turns miles
// into picture pixels and collects them in one RGBA buffer, and WriteRangeGuide sizes that buffer
// from the last range, draws the ranges in rising order, then encodes and stores it. Painting
// replaces pixels instead of blending them, so the cross and scale bar, drawn last, lie over the
// range outlines.
constexpr double PixelsPerMile = 2;
constexpr int Margin = 24;
constexpr int Channels = 4;
// The radius is the same on every canvas; only the miles it stands for change with the range,
// hence the ring captions of 100, 200 and 300 mi.
constexpr int RingRadius = 236;  // canvas pixels: the outermost ring of every range
constexpr int CrossArm = 12;
constexpr int ScaleMiles = 100;
constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;
constexpr int DashLength = 6;
constexpr double Pi = 3.14159265358979323846;
constexpr double MinUnitsPerMile = 5;
constexpr double MaxUnitsPerMile = 1000;

using Rgba = std::array<uint8_t, Channels>;
constexpr std::array<Rgba, RangeCount> RangeColours = {{
    {255, 190, 0, 255},
    {0, 200, 255, 255},
    {255, 70, 200, 255},
}};
constexpr Rgba White = {255, 255, 255, 255};
constexpr Rgba Black = {0, 0, 0, 255};

// The part of the offsets that a range's canvas shows, in miles from the site: the centre
// column and row take the offsets of both signs, so the frame reaches one pixel further out.
struct Frame {
    double left, right, top, bottom, mapRight;
    double ringX, ringY;  // half axes of the outermost ring
};

Frame FrameOf(int zoom, double unitsPerMile) {
    const StrikeScale& scale = StrikeScales[zoom];
    // Denominator over numerator gives offset units per pixel, and dividing by units per mile
    // gives miles per pixel. Columns and rows have separate numerators, so a canvas pixel need not
    // be square in miles.
    const double column = static_cast<double>(scale.denominator) / scale.numeratorX / unitsPerMile;
    const double row = static_cast<double>(scale.denominator) / scale.numeratorY / unitsPerMile;
    // Offsets are cut towards zero: the third column right of the centre takes 3 up to 4 column
    // widths, the third to the left takes -3 down to -4. Hence the extra pixel on the left and
    // top, while the right and bottom edges are where the first pixel past the canvas would begin.
    // The half pixel puts the ring in the middle of its pixel.
    return {-(MapCentreX + 1) * column,
            (CanvasWidth - MapCentreX) * column,
            -(MapCentreY + 1) * row,
            (CanvasHeight - MapCentreY) * row,
            (MapRight - MapCentreX + 1) * column,
            (RingRadius + 0.5) * column,
            (RingRadius + 0.5) * row};
}

// Takes positions in miles from the site through X and Y, but draws in picture pixels, with y
// growing downwards. Ellipse alone takes its radii in miles and is always centred on the site.
class Guide {
public:
    Guide(int columns, int rows, double centreX, double centreY)
        : width(columns),
          height(rows),
          originX(centreX),
          originY(centreY),
          pixels(static_cast<size_t>(columns) * rows * Channels, 0) {}

    // Rounds to the nearest pixel: with the origin at 100, 12.3 miles give 124.6 and so pixel 125.
    int X(double miles) const {
        return static_cast<int>(std::lround(originX + miles * PixelsPerMile));
    }
    int Y(double miles) const {
        return static_cast<int>(std::lround(originY + miles * PixelsPerMile));
    }

    // Pixels outside the picture are dropped here, so the drawing methods need no clipping of
    // their own.
    void Set(int x, int y, const Rgba& colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
            std::copy(colour.begin(), colour.end(),
                      &pixels[(static_cast<size_t>(y) * width + x) * Channels]);
        }
    }
    void HorizontalLine(int x0, int x1, int y, const Rgba& colour, bool dashed = false) {
        for (int x = x0; x <= x1; ++x) {
            // Counted from the start of the line: pixels 0-5 are drawn, 6-11 left out, 12-17 drawn
            // again.
            if (!dashed || (x - x0) / DashLength % 2 == 0) {
                Set(x, y, colour);
            }
        }
    }
    void VerticalLine(int x, int y0, int y1, const Rgba& colour, bool dashed = false) {
        for (int y = y0; y <= y1; ++y) {
            if (!dashed || (y - y0) / DashLength % 2 == 0) {
                Set(x, y, colour);
            }
        }
    }
    void Ellipse(double radiusX, double radiusY, const Rgba& colour) {
        // Enough steps to leave no gaps: neighbouring points are at most about pi/4 of a pixel
        // apart. A circle of 100 miles has 3200 steps for some 1257 pixels of circumference.
        const int steps = static_cast<int>(8 * (radiusX + radiusY) * PixelsPerMile);
        for (int i = 0; i < steps; ++i) {
            const double angle = 2 * Pi * i / steps;
            Set(X(radiusX * std::cos(angle)), Y(radiusY * std::sin(angle)), colour);
        }
    }
    // The built-in font; glyph bit 0 is the leftmost pixel. A black outline keeps the text
    // readable over any screenshot.
    void Text(int x, int y, std::string_view text, const Rgba& colour) {
        const BitmapFont& font = BitmapFont::Shared();
        // The whole text is painted in black before any of it in colour; going glyph by glyph, the
        // outline of one letter could cover the edge of the letter before it.
        for (const Rgba* paint : {&Black, &colour}) {
            // The black pass widens each glyph pixel to a 3 x 3 block, which leaves a rim of one
            // pixel around the coloured pass.
            const int spread = paint == &Black ? 1 : 0;
            for (size_t i = 0; i < text.size(); ++i) {
                const auto glyph = static_cast<uint8_t>(text[i]);
                for (int row = 0; row < GlyphHeight; ++row) {
                    const uint8_t bits = font.GlyphRow(glyph, row);
                    for (int bit = 0; bit < GlyphWidth; ++bit) {
                        if ((bits >> bit & 1) == 0) {
                            continue;
                        }
                        const int px = x + static_cast<int>(i) * GlyphWidth + bit;
                        for (int dy = -spread; dy <= spread; ++dy) {
                            for (int dx = -spread; dx <= spread; ++dx) {
                                Set(px + dx, y + row + dy, *paint);
                            }
                        }
                    }
                }
            }
        }
    }
    // Empty when the platform's encoder fails.
    std::vector<uint8_t> EncodePng() const { return EncodeRgbaPng(width, height, pixels); }

private:
    int width;
    int height;
    double originX;
    double originY;
    // Row by row from the top, four bytes per pixel; the zeros it starts with have alpha 0 and
    // stay transparent where nothing is drawn.
    std::vector<uint8_t> pixels;
};

}  // namespace

Status CheckRangeGuideUnits(double unitsPerMile) {
    // Fewer units per mile make a larger picture: 5 gives about 8000 x 6000 pixels.
    if (!(unitsPerMile >= MinUnitsPerMile && unitsPerMile <= MaxUnitsPerMile)) {
        return Failure("The guide needs between 5 and 1000 offset units per mile.");
    }
    return {};
}

Status WriteRangeGuide(const std::string& pngPath, double unitsPerMile) {
    // Must come before FrameOf, which divides by this value, and before the picture's size is
    // worked out from the result.
    if (Status units = CheckRangeGuideUnits(unitsPerMile); !units.Ok()) {
        return units;
    }
    const Frame widest = FrameOf(RangeCount - 1, unitsPerMile);
    const int width =
        static_cast<int>(std::ceil((widest.right - widest.left) * PixelsPerMile)) + 2 * Margin;
    const int height =
        static_cast<int>(std::ceil((widest.bottom - widest.top) * PixelsPerMile)) + 2 * Margin;
    // Places the site so that the left and top edges of the last range's frame fall exactly on the
    // margin.
    Guide guide(width, height, Margin - widest.left * PixelsPerMile,
                Margin - widest.top * PixelsPerMile);
    for (int zoom = 0; zoom < RangeCount; ++zoom) {
        const Frame frame = FrameOf(zoom, unitsPerMile);
        const Rgba& colour = RangeColours[zoom];
        const int left = guide.X(frame.left);
        // The frame's right edge is exclusive, so the last pixel inside it is one less; the same
        // holds for the bottom.
        const int right = guide.X(frame.right) - 1;
        const int top = guide.Y(frame.top);
        const int bottom = guide.Y(frame.bottom) - 1;
        // The second pass lies one pixel further in, so the frame is two pixels thick without
        // growing outwards.
        for (int inset = 0; inset < 2; ++inset) {
            guide.HorizontalLine(left + inset, right - inset, top + inset, colour);
            guide.HorizontalLine(left + inset, right - inset, bottom - inset, colour);
            guide.VerticalLine(left + inset, top + inset, bottom - inset, colour);
            guide.VerticalLine(right - inset, top + inset, bottom - inset, colour);
        }
        // The caption panel starts right of the map area.
        guide.VerticalLine(guide.X(frame.mapRight), top, bottom, colour, true);
        guide.Ellipse(frame.ringX, frame.ringY, colour);
        const std::string miles = std::to_string((zoom + 1) * 100);
        guide.Text(left + 6, top + 6, miles + " mi map", colour);
        guide.Text(guide.X(0) + 6, guide.Y(-frame.ringY) + 4, miles + " mi ring", colour);
    }
    guide.HorizontalLine(guide.X(0) - CrossArm, guide.X(0) + CrossArm, guide.Y(0), White);
    guide.VerticalLine(guide.X(0), guide.Y(0) - CrossArm, guide.Y(0) + CrossArm, White);
    // A scale bar of true miles in the bottom left corner.
    const int barLeft = Margin + 12;
    // 100 miles at 2 pixels each put the end ticks 200 pixels apart.
    const int barRight = barLeft + static_cast<int>(ScaleMiles * PixelsPerMile);
    const int barY = height - Margin - 14;
    for (int thick = -1; thick <= 1; ++thick) {
        guide.HorizontalLine(barLeft, barRight, barY + thick, White);
    }
    guide.VerticalLine(barLeft, barY - 6, barY + 6, White);
    guide.VerticalLine(barRight, barY - 6, barY + 6, White);
    guide.Text(barLeft, barY - 24, std::to_string(ScaleMiles) + " mi", White);
    const std::vector<uint8_t> png = guide.EncodePng();
    // An empty result is the encoder's only sign of failure; returning here leaves the file at the
    // path untouched.
    if (png.empty()) {
        return Failure("The guide picture could not be encoded.");
    }
    return WriteWholeFile(pngPath, png);
}

}  // namespace glint
