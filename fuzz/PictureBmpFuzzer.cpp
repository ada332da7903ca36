// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps of any content for --from-image and the dialog: the decoder either refuses them with
// a reason or gives a whole opaque picture of the size the header states.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "mapmaker/BmpDecoder.h"

namespace {

using glint::fuzz::Require;

// Keeps each run short: a header may ask for up to 100 million pixels.
constexpr int64_t MaxPixels = 1 << 20;

GLINT_FUZZ_CHECK void CheckPicture(const glint::RgbaImage& image) {
    Require(image.width > 0 && image.height > 0, "a decoded picture has no pixels");
    Require(image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4,
            "the pixels do not match the size");
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        Require(image.pixels[i] == 255, "a decoded pixel is not opaque");
    }
}

int32_t Read32(const uint8_t* data, size_t size, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < size; ++i) {
        value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Width and height of a version 1 header; the OS/2 header's are at most 65535 x 32767.
    const int64_t width = Read32(data, size, 18);
    const int64_t height = Read32(data, size, 22);
    if (width * (height < 0 ? -height : height) > MaxPixels) {
        return 0;
    }
    const std::vector<uint8_t> file(data, data + size);
    glint::RgbaImage image;
    if (glint::DecodeBmp(file, image).empty()) {
        CheckPicture(image);
    }
    return 0;
}
