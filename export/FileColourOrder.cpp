// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FileColourOrder.h"

#include <algorithm>
#include <numeric>

#include "drawing/Captions.h"

namespace glint {
namespace {

// Colours nearly every frame changes, in the order they come first in a compact file.
constexpr std::array<uint8_t, 3> ChangingColours = {StrikeColour, ClockColour,
                                                    ClockArea::Background};

}  // namespace

// Sorts the picture colours by rank, then by their pixels on the map, and returns the inverse of
// that list.
ColourOrder FileColourOrder(const ExportSettings& settings, const FrameCanvas& staticPicture,
                            std::span<const uint8_t> alsoChanging) {
    if (settings.compact != 1) {
        return PictureColourOrder;
    }
    std::array<size_t, PaletteEntries> mapPixels{};
    for (int y = 0; y <= MapBottom; ++y) {
        const uint8_t* row = staticPicture.Data() + y * CanvasWidth;
        for (int x = 0; x <= MapRight; ++x) {
            ++mapPixels[row[x]];
        }
    }
    // Lower ranks come first: 0-2 for ChangingColours, then one for each place in `alsoChanging`,
    // and one shared by the rest, for which the search returns the end. With two colours in
    // `alsoChanging`, those get 3 and 4 and the rest 5.
    const auto rank = [&](uint8_t colour) {
        const auto first = std::find(ChangingColours.begin(), ChangingColours.end(), colour);
        if (first != ChangingColours.end()) {
            return first - ChangingColours.begin();
        }
        return static_cast<std::ptrdiff_t>(ChangingColours.size()) +
               (std::find(alsoChanging.begin(), alsoChanging.end(), colour) - alsoChanging.begin());
    };
    std::array<uint8_t, PaletteEntries> byUse;  // picture colours, most changed first
    std::iota(byUse.begin(), byUse.end(), uint8_t{0});
    // Colours equal in both rank and pixels stay in index order, so the same input gives the same
    // file order.
    std::stable_sort(byUse.begin(), byUse.end(), [&](uint8_t a, uint8_t b) {
        if (rank(a) != rank(b)) {
            return rank(a) < rank(b);
        }
        return mapPixels[a] > mapPixels[b];
    });
    ColourOrder order{};
    // `byUse` leads from file index to colour, the result from colour to file index: if byUse[3]
    // is 7, order[7] becomes 3.
    for (size_t fileIndex = 0; fileIndex < byUse.size(); ++fileIndex) {
        order[byUse[fileIndex]] = static_cast<uint8_t>(fileIndex);
    }
    return order;
}

}  // namespace glint
