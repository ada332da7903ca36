// SPDX-License-Identifier: GPL-3.0-or-later
// What either decoder's frames show: compositing and bare frames, the same on every platform.
#include <iterator>

#include "engine/Palette.h"
#include "tests/support/GifDecoder.h"

namespace glint::test {
namespace {

// Disposal methods of the Graphic Control Extension.
constexpr int RestoreToBackground = 2;
constexpr int RestoreToPrevious = 3;

}  // namespace

// The size bytes are little-endian: 0x80, 0x02 is 640 and 0xE0, 0x01 is 480. The low three bits of
// 0xD3 are 3, announcing 2 << 3 = 16 colours, so the palette must supply exactly 48 bytes or the
// decoder would look for the first block in the wrong place.
DecodedGif DecodeBareFrames(const std::vector<uint8_t>& frames) {
    // Header and Logical Screen Descriptor (640 x 480, 16-entry global table), then the table.
    static constexpr uint8_t header[] = {'G',  'I',  'F',  '8',  '9', 'a', 0x80,
                                         0x02, 0xE0, 0x01, 0xD3, 0,   0};
    std::vector<uint8_t> file(std::begin(header), std::end(header));
    file.reserve(sizeof header + DefaultPalette.size() + frames.size() + 1);
    file.insert(file.end(), DefaultPalette.begin(), DefaultPalette.end());
    file.insert(file.end(), frames.begin(), frames.end());
    // The trailer byte ends the file; `frames` must not bring its own.
    file.push_back(0x3B);
    return DecodeGif(file);
}

std::vector<DecodedFrame> CompositeFrames(const DecodedGif& gif, int backgroundIndex) {
    const size_t screenPixels = static_cast<size_t>(gif.width) * static_cast<size_t>(gif.height);
    std::vector<uint8_t> screen(screenPixels, static_cast<uint8_t>(backgroundIndex));
    std::vector<DecodedFrame> shown;
    for (const DecodedFrame& image : gif.frames) {
        // Kept for RestoreToPrevious, which needs the screen as it was before this image was
        // drawn.
        const std::vector<uint8_t> before = screen;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t index = image.indices[static_cast<size_t>(y * image.width + x)];
                const int sx = image.left + x;
                const int sy = image.top + y;
                // Pixels past the right or bottom edge are dropped. A transparentIndex of -1
                // equals no uint8_t index, so such an image is drawn whole.
                if (index != image.transparentIndex && sx < gif.width && sy < gif.height) {
                    screen[static_cast<size_t>(sy * gif.width + sx)] = index;
                }
            }
        }
        DecodedFrame frame;
        frame.indices = screen;
        frame.delay = image.delay;
        frame.width = gif.width;
        frame.height = gif.height;
        // Stored before disposal, which changes only what the next image is drawn over.
        shown.push_back(std::move(frame));
        if (image.disposal == RestoreToBackground || image.disposal == RestoreToPrevious) {
            // Disposal touches only the image's own rectangle, clipped to the screen: left 600 and
            // width 100 on a 640 wide screen restores columns 600 to 639.
            for (int y = image.top; y < image.top + image.height && y < gif.height; ++y) {
                for (int x = image.left; x < image.left + image.width && x < gif.width; ++x) {
                    const auto at = static_cast<size_t>(y * gif.width + x);
                    screen[at] = image.disposal == RestoreToBackground
                                     ? static_cast<uint8_t>(backgroundIndex)
                                     : before[at];
                }
            }
        }
    }
    return shown;
}

}  // namespace glint::test
