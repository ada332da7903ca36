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

uint32_t Read(const uint8_t* data, size_t size, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes && at + i < size; ++i) {
        value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    }
    return value;
}

// The pixel count the header asks for: 16-bit sides in the OS/2 core header, 32-bit ones in
// every other.
int64_t StatedPixels(const uint8_t* data, size_t size) {
    constexpr uint32_t CoreHeaderSize = 12;
    if (Read(data, size, 14, 4) == CoreHeaderSize) {
        const int64_t height = static_cast<int16_t>(Read(data, size, 20, 2));
        return int64_t{Read(data, size, 18, 2)} * (height < 0 ? -height : height);
    }
    const int64_t width = static_cast<int32_t>(Read(data, size, 18, 4));
    const int64_t height = static_cast<int32_t>(Read(data, size, 22, 4));
    return (width < 0 ? -width : width) * (height < 0 ? -height : height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (StatedPixels(data, size) > MaxPixels) {
        return 0;
    }
    const std::vector<uint8_t> file(data, data + size);
    glint::RgbaImage image;
    if (glint::DecodeBmp(file, image).empty()) {
        CheckPicture(image);
    }
    return 0;
}
