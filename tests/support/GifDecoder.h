// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glint::test {

struct DecodedFrame {
    std::vector<uint8_t> indices;  // row order, `width` per row
    int delay = 0;                 // from the graphic control extension
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int disposal = 0;
    int transparentIndex = -1;  // -1: none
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
// Wraps frame blocks in the smallest file giflib accepts (640 x 480, the default palette as
// global table) and decodes it.
DecodedGif DecodeBareFrames(const std::vector<uint8_t>& frames);
// The pictures a viewer shows, one per image: each image drawn over what the one before left
// (after its disposal), its transparent pixels letting that show through. Whole screens,
// starting from the background colour index.
std::vector<DecodedFrame> CompositeFrames(const DecodedGif& gif, int backgroundIndex = 0);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace glint::test
