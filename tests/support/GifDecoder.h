// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glint::test {

struct DecodedFrame {
    std::vector<uint8_t> indices;  // row order, 640 per row
    int delay = 0;                 // from the graphic control extension
};

// A whole GIF file as giflib reads it: an independent check of what we write.
struct DecodedGif {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> palette;  // red, green, blue per entry
    std::vector<DecodedFrame> frames;
    std::vector<std::string> comments;
    int loopCount = -1;  // -1: no NETSCAPE2.0 extension
};

DecodedGif DecodeGif(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace glint::test
