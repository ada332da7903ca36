// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on Linux: one decoder per format, chosen by the file's first bytes; libpng encodes.
#include "mapmaker/PictureCodec.h"

#include <png.h>

#include <cstring>
#include <string_view>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

// Each format by its first bytes, with its decoder.
struct PictureFormat {
    // Built from a plain literal, so its length ends at the first zero byte; a signature
    // containing one would need its length given.
    std::string_view signature;
    Expected<RgbaImage> (*decode)(const std::vector<uint8_t>& file);
};
// No entry is the start of another, so their order does not matter. The longest has 8 bytes.
const PictureFormat Formats[] = {
    {"\x89PNG\r\n\x1a\n", DecodePng},
    {"\xFF\xD8\xFF", DecodeJpeg},
    {"GIF8", DecodeGif},
    {"BM", DecodeBmp},
};

// The format `file` starts as; null for none.
const PictureFormat* FormatOf(const std::vector<uint8_t>& file) {
    for (const PictureFormat& format : Formats) {
        // The length comes first, so that memcmp never reads past the end of a short or empty
        // file.
        if (file.size() >= format.signature.size() &&
            std::memcmp(file.data(), format.signature.data(), format.signature.size()) == 0) {
            return &format;
        }
    }
    return nullptr;
}

}  // namespace

bool StartsAsPicture(const std::vector<uint8_t>& head) {
    return FormatOf(head) != nullptr;
}

Expected<RgbaImage> DecodePictureBytes(const std::vector<uint8_t>& file) {
    if (const PictureFormat* format = FormatOf(file)) {
        // The signature only picks the decoder, which can still refuse the file with a message of
        // its own.
        return format->decode(file);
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
    // A libpng macro that takes the addresses of `png` and `size` itself; without an output buffer
    // it only counts the bytes needed. Row stride 0 means rows of width * 4 bytes with no gaps.
    if (png_image_write_get_memory_size(png, size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    std::vector<uint8_t> encoded(size);
    if (png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    // The write sets `size` to the bytes it produced.
    encoded.resize(size);
    return encoded;
}

}  // namespace glint
