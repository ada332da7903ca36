// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on Linux: one decoder per format, chosen by the file's first bytes; libpng encodes.
#include "mapmaker/PictureCodec.h"

#include <png.h>

#include <cstring>
#include <string_view>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

// The first bytes of each format.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view GifSignature = "GIF8";
constexpr std::string_view BmpSignature = "BM";

bool StartsWith(const std::vector<uint8_t>& file, std::string_view signature) {
    return file.size() >= signature.size() &&
           std::memcmp(file.data(), signature.data(), signature.size()) == 0;
}

}  // namespace

bool StartsAsPicture(const std::vector<uint8_t>& head) {
    for (const std::string_view signature :
         {PngSignature, JpegSignature, GifSignature, BmpSignature}) {
        if (StartsWith(head, signature)) {
            return true;
        }
    }
    return false;
}

Expected<RgbaImage> DecodePictureBytes(const std::vector<uint8_t>& file) {
    if (StartsWith(file, PngSignature)) {
        return DecodePng(file);
    }
    if (StartsWith(file, JpegSignature)) {
        return DecodeJpeg(file);
    }
    if (StartsWith(file, GifSignature)) {
        return DecodeGif(file);
    }
    if (StartsWith(file, BmpSignature)) {
        return DecodeBmp(file);
    }
    return Failure("is not a PNG, JPEG, GIF or BMP file");
}

std::string PictureFilePatterns() {
    return "*.png;*.jpg;*.jpeg;*.gif";
}

std::vector<uint8_t> EncodeRgbaPng(int width, int height, const std::vector<uint8_t>& pixels) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(png, size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    std::vector<uint8_t> encoded(size);
    if (png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    encoded.resize(size);
    return encoded;
}

}  // namespace glint
