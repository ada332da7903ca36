// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PreviewPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/FrameCanvas.h"

namespace glint {
namespace {

// Between the dialog and the preview, in pixels.
constexpr int Gap = 8;
// Below 1/4 the picture says nothing; the preview then takes what room there is.
constexpr int SmallestFraction = 4;

int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

// The preview of `size` on one side of the dialog, where it fits on the screen.
std::optional<ScreenRect> PlaceAside(const ScreenRect& dialog, ScreenSize size,
                                     const ScreenRect& available) {
    if (size.width > available.width || size.height > available.height) {
        return std::nullopt;
    }
    const int levelY = Clamp(dialog.y, available.y, available.Bottom() - size.height);
    const int levelX = Clamp(dialog.x, available.x, available.Right() - size.width);
    const ScreenRect candidates[] = {
        {dialog.Right() + Gap, levelY, size.width, size.height},
        {dialog.x - Gap - size.width, levelY, size.width, size.height},
        {levelX, dialog.Bottom() + Gap, size.width, size.height},
        {levelX, dialog.y - Gap - size.height, size.width, size.height},
    };
    for (const ScreenRect& place : candidates) {
        if (place.x >= available.x && place.Right() <= available.Right() &&
            place.y >= available.y && place.Bottom() <= available.Bottom()) {
            return place;
        }
    }
    return std::nullopt;
}

// The dialog and the preview side by side, the pair centred across the screen.
std::optional<PreviewPlacement> PlaceBesideMovedDialog(const ScreenRect& dialog, ScreenSize size,
                                                       const ScreenRect& available) {
    const int pairWidth = dialog.width + Gap + size.width;
    if (pairWidth > available.width || size.height > available.height ||
        dialog.height > available.height) {
        return std::nullopt;
    }
    ScreenRect moved = dialog;
    moved.x = available.x + (available.width - pairWidth) / 2;
    moved.y = Clamp(dialog.y, available.y, available.Bottom() - dialog.height);
    const ScreenRect preview{moved.Right() + Gap,
                             Clamp(moved.y, available.y, available.Bottom() - size.height),
                             size.width, size.height};
    return PreviewPlacement{moved, preview, 1.0};
}

}  // namespace

PreviewPlacement PlacePreview(const ScreenRect& dialog, ScreenSize chrome,
                              const ScreenRect& available) {
    for (int fraction = 1; fraction <= SmallestFraction; ++fraction) {
        const double scale = 1.0 / fraction;
        const ScreenSize size{chrome.width + CanvasWidth / fraction,
                              chrome.height + CanvasHeight / fraction};
        if (const std::optional<ScreenRect> place = PlaceAside(dialog, size, available)) {
            return {dialog, *place, scale};
        }
        if (std::optional<PreviewPlacement> pair =
                PlaceBesideMovedDialog(dialog, size, available)) {
            pair->pictureScale = scale;
            return *pair;
        }
    }
    // A screen smaller than the dialog and the smallest preview together: the preview takes the
    // side with more room, as large as the screen lets it be.
    const double scale = 1.0 / SmallestFraction;
    const int roomRight = available.Right() - dialog.Right() - Gap;
    const int roomLeft = dialog.x - available.x - Gap;
    const int width = std::min(available.width, chrome.width + CanvasWidth / SmallestFraction);
    const int height = std::min(available.height, chrome.height + CanvasHeight / SmallestFraction);
    const int x = roomRight >= roomLeft ? dialog.Right() + Gap : dialog.x - Gap - width;
    return {dialog,
            {Clamp(x, available.x, available.Right() - width),
             Clamp(dialog.y, available.y, available.Bottom() - height), width, height},
            scale};
}

double PictureScale(int width, int height) {
    const double fits = std::min(static_cast<double>(width) / CanvasWidth,
                                 static_cast<double>(height) / CanvasHeight);
    if (fits >= 1.0) {
        return std::floor(fits);
    }
    if (fits <= 0.0) {
        return 0.0;
    }
    return 1.0 / std::ceil(1.0 / fits);
}

}  // namespace glint
