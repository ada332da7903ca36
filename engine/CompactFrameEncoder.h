// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ColourOrder.h"
#include "engine/FrameCanvas.h"
#include "engine/FrameRecord.h"
#include "engine/LookaheadLzw.h"

namespace glint {

// Writes the frames of a compact export: the first whole, every later one as the rectangle that
// differs from the frame before, its unchanged pixels transparent where that compresses better.
// Each frame depends only on its own and the previous picture, so frames may be encoded in any
// order, one encoder per thread. Every frame is left in place for the next to draw over.
// Pictures hold picture colours; the frames are written in the file indices of `order`, each
// with the narrowest codes its indices allow.
class CompactFrameEncoder {
public:
    explicit CompactFrameEncoder(const ColourOrder& order = PictureColourOrder);

    // Appends the first frame, showing `picture` for `delay` (1/100 s).
    void EncodeFirstFrame(const FrameCanvas& picture, int delay, std::vector<uint8_t>& out);
    // Appends a frame that turns `previous` into `picture`, as the rectangle in which they
    // differ; false, with nothing appended, when the two are the same.
    bool EncodeChange(const FrameCanvas& previous, const FrameCanvas& picture, int delay,
                      std::vector<uint8_t>& out);
    // The same when the caller knows `changed`, the smallest rectangle that holds every pixel in
    // which the two pictures differ (empty when they are the same).
    bool EncodeChange(const FrameCanvas& previous, const FrameCanvas& picture,
                      const CanvasRect& changed, int delay, std::vector<uint8_t>& out);

private:
    ColourOrder fileIndex;
    LookaheadLzw lzw;
    std::vector<uint8_t> areaPixels;  // the changed rectangle in row order, in file indices
    std::vector<uint8_t> codeBytes;
    std::vector<uint8_t> otherCodeBytes;  // a second way of compressing, to keep the smaller
};

// Appends a frame that changes nothing (one transparent pixel) and lasts `delay`; its delay may
// be changed with SetFrameDelay, as that of any frame of CompactFrameEncoder.
void AppendUnchangedFrame(int delay, std::vector<uint8_t>& out);

}  // namespace glint
