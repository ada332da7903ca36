// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// A window's frame or a screen's free area, in the toolkit's pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Overlaps(const ScreenRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct PreviewPlacement {
    ScreenRect dialog;    // the dialog's frame: moved only where the preview fits nowhere else
    ScreenRect preview;   // the preview window's frame
    double pictureScale;  // 1, or 1/2, 1/3 ... where the screen is too small for the picture
};

// Where the preview window goes when it opens: its picture at 1:1 (or at 1/2, 1/3 ... where
// the screen is too small) beside the dialog, else below or above it, else beside it with the
// dialog moved to make room, so that it covers no part of the dialog. `chrome` is the preview
// window's frame less its picture: borders, title bar and the controls.
PreviewPlacement PlacePreview(const ScreenRect& dialog, ScreenSize chrome,
                              const ScreenRect& available);

// How large the picture is drawn in an area of `width` x `height`: the largest whole factor
// that fits, or 1/2, 1/3 ... when not even 1:1 fits, so that every picture pixel stays sharp.
double PictureScale(int width, int height);

}  // namespace glint
