// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/GifDecoder.h"

namespace glint::test {

// A GIF decoder written from the format description alone, for builds without giflib. It
// reports what giflib reports: the first data sub-block of each comment, the delay of each
// frame's graphic control extension and the NETSCAPE2.0 loop count.
DecodedGif DecodeGifPlainly(const std::vector<uint8_t>& bytes);

}  // namespace glint::test
