// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/FrameCanvas.h"
#include "engine/LzwRunStrings.h"
#include "engine/LzwStringTable.h"

namespace glint {

// Compresses one full 640 x 480 frame into GIF blocks: graphic control extension, image
// descriptor and LZW image data (minimum code size 4, clear at 4096 with a 12-bit clear code).
// Tables are reused from frame to frame; every frame starts from a cleared table, so frames
// are independent and one encoder per thread may encode frames in any order.
class GifFrameEncoder {
public:
    GifFrameEncoder();

    // Appends the blocks of a frame showing `picture` for `delay` (1/100 s) to `out`.
    void EncodeFrame(const FrameCanvas& picture, int delay, std::vector<uint8_t>& out);

private:
    // With `takeRuns`, runs of one colour are matched in one step: faster where runs fill the
    // picture, slower where they are rare. The codes are the same either way.
    template <bool takeRuns>
    size_t CompressIndices(const uint8_t* indices);

    lzw::LzwStringTable table;
    lzw::LzwRunStrings runs;
    std::vector<uint8_t> codeBytes;  // the packed LZW codes before sub-blocking
};

}  // namespace glint
