// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's colours reduced by our own quantiser, where libimagequant is not built.
#include "mapmaker/FrameQuantiser.h"
#include "mapmaker/PaletteQuantiser.h"

namespace glint {
namespace {

constexpr int MapColours = OverlayColour;  // 0-12

}  // namespace

Status QuantiseFrame(const std::vector<uint8_t>& frame, MapPicture& picture) {
    const QuantisedPicture reduced =
        QuantiseColours(frame, CanvasWidth, CanvasHeight, MapColours, MapDithering);
    std::copy(reduced.indices.begin(), reduced.indices.end(), picture.pixels.begin());
    picture.colours = {};
    for (size_t i = 0; i < reduced.palette.size() && i < MapColours; ++i) {
        for (int c = 0; c < 3; ++c) {
            picture.colours[i * 3 + c] = reduced.palette[i][c];
        }
    }
    return {};
}

}  // namespace glint
