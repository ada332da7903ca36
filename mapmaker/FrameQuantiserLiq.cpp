// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's colours reduced by libimagequant.
#include <libimagequant.h>

#include <memory>

#include "mapmaker/FrameQuantiser.h"

namespace glint {
namespace {

// Turns an RGBA frame into palette indices and a colour table: the attributes limit the number of
// colours, quantising the image yields a result, and that result writes the indices and gives the
// palette. Each handle sits in a unique_ptr with the library's own destroy function, so an early
// return frees what was made before it.
constexpr int MapColours = OverlayColour;  // 0-12

}  // namespace

Status QuantiseFrame(const std::vector<uint8_t>& frame, MapPicture& picture) {
    const std::unique_ptr<liq_attr, void (*)(liq_attr*)> attributes(liq_attr_create(),
                                                                    liq_attr_destroy);
    if (attributes == nullptr || liq_set_max_colors(attributes.get(), MapColours) != LIQ_OK) {
        return Failure("The colour quantiser could not be started.");
    }
    // The image refers to the frame's bytes without copying them, so `frame` must outlive it. The
    // last 0 selects the library's default gamma.
    const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba(attributes.get(), frame.data(), CanvasWidth, CanvasHeight, 0),
        liq_image_destroy);
    liq_result* raw = nullptr;
    if (image == nullptr || liq_image_quantize(image.get(), attributes.get(), &raw) != LIQ_OK) {
        return Failure("The colours of the picture could not be reduced.");
    }
    const std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), MapDithering);
    if (liq_write_remapped_image(result.get(), image.get(), picture.pixels.data(),
                                 picture.pixels.size()) != LIQ_OK) {
        return Failure("The colours of the picture could not be reduced.");
    }
    // Read after the remapping, which can still refine the colours. The result owns the palette.
    const liq_palette* palette = liq_get_palette(result.get());
    // Cleared first, so entries past the palette's count stay zero.
    picture.colours = {};
    for (unsigned i = 0; i < palette->count && i < MapColours; ++i) {
        picture.colours[i * 3] = palette->entries[i].r;
        picture.colours[i * 3 + 1] = palette->entries[i].g;
        picture.colours[i * 3 + 2] = palette->entries[i].b;
    }
    return {};
}

}  // namespace glint
