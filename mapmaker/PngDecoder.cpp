// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libpng's simplified API, which keeps its own error handling inside (image data
// that ends early is an error to it): any palette, grey or 16-bit picture comes out as 8-bit
// sRGB with alpha.
#include <png.h>

#include <cstring>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

std::string Unreadable(const png_image& png) {
    return "cannot be read as a PNG file (" + std::string(png.message) + ")";
}

}  // namespace

Expected<RgbaImage> DecodePng(const std::vector<uint8_t>& file) {
    RgbaImage image;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, file.data(), file.size()) == 0) {
        return Failure(Unreadable(png));
    }
    if (Status error = CheckPictureSize(png.width, png.height); !error.Ok()) {
        png_image_free(&png);
        return error;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // Frees what libpng holds, whether it succeeds or not.
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        return Failure(Unreadable(png));
    }
    return image;
}

}  // namespace glint
