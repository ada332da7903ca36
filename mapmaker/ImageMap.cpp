// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/ImageMap.h"

#include <libimagequant.h>

#include <algorithm>
#include <memory>

#include "mapmaker/PictureFile.h"
#include "mapmaker/PictureScaling.h"

namespace glint {
namespace {

constexpr int MapColours = OverlayColour;  // 0-12
constexpr int Channels = 4;
constexpr float Dithering = 0.5f;  // enough for the gradients of photos, little noise on maps
constexpr uint8_t Opaque = 255;

// Transparent parts show as black, as the map's background would.
void FlattenOntoBlack(RgbaImage& image) {
    for (size_t i = 0; i < image.pixels.size(); i += Channels) {
        const unsigned alpha = image.pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            image.pixels[i + c] = static_cast<uint8_t>(image.pixels[i + c] * alpha / Opaque);
        }
        image.pixels[i + 3] = Opaque;
    }
}

std::vector<uint8_t> ScaleToFrame(const RgbaImage& image, ImageFit fit) {
    int width = CanvasWidth;
    int height = CanvasHeight;
    if (fit == ImageFit::Letterbox) {
        // The GIF shows square pixels, so the picture keeps its shape in pixels.
        if (static_cast<int64_t>(image.width) * CanvasHeight >
            static_cast<int64_t>(image.height) * CanvasWidth) {
            height = std::max(1, static_cast<int>(static_cast<int64_t>(image.height) * CanvasWidth /
                                                  image.width));
        } else {
            width = std::max(1, static_cast<int>(static_cast<int64_t>(image.width) * CanvasHeight /
                                                 image.height));
        }
    }
    const std::vector<uint8_t> scaled = ScalePicture(image, width, height);
    std::vector<uint8_t> frame(static_cast<size_t>(CanvasPixels) * Channels, 0);
    const int left = (CanvasWidth - width) / 2;
    const int top = (CanvasHeight - height) / 2;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&scaled[static_cast<size_t>(y) * width * Channels], width * Channels,
                    &frame[(static_cast<size_t>(y + top) * CanvasWidth + left) * Channels]);
    }
    for (size_t i = 3; i < frame.size(); i += Channels) {
        frame[i] = Opaque;
    }
    return frame;
}

Status Quantise(const std::vector<uint8_t>& frame, MapPicture& picture) {
    const std::unique_ptr<liq_attr, void (*)(liq_attr*)> attributes(liq_attr_create(),
                                                                    liq_attr_destroy);
    if (attributes == nullptr || liq_set_max_colors(attributes.get(), MapColours) != LIQ_OK) {
        return Failure("The colour quantiser could not be started.");
    }
    const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba(attributes.get(), frame.data(), CanvasWidth, CanvasHeight, 0),
        liq_image_destroy);
    liq_result* raw = nullptr;
    if (image == nullptr || liq_image_quantize(image.get(), attributes.get(), &raw) != LIQ_OK) {
        return Failure("The colours of the picture could not be reduced.");
    }
    const std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), Dithering);
    if (liq_write_remapped_image(result.get(), image.get(), picture.pixels.data(),
                                 picture.pixels.size()) != LIQ_OK) {
        return Failure("The colours of the picture could not be reduced.");
    }
    const liq_palette* palette = liq_get_palette(result.get());
    picture.colours = {};
    for (unsigned i = 0; i < palette->count && i < MapColours; ++i) {
        picture.colours[i * 3] = palette->entries[i].r;
        picture.colours[i * 3 + 1] = palette->entries[i].g;
        picture.colours[i * 3 + 2] = palette->entries[i].b;
    }
    return {};
}

}  // namespace

bool ImageMapsBuilt() {
    return true;
}

Status MakeImageMap(const std::string& imagePath, ImageFit fit, MapPicture& picture) {
    Expected<RgbaImage> image = DecodePicture(imagePath);
    if (!image.Ok()) {
        return image.Error();
    }
    FlattenOntoBlack(*image);
    return Quantise(ScaleToFrame(*image, fit), picture);
}

}  // namespace glint
