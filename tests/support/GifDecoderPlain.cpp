// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/GifDecoder.h"
#include "tests/support/PlainGifDecoder.h"

namespace glint::test {

// Answers DecodeGif through DecodeGifPlainly, without giflib; link only one DecodeGif definition.
DecodedGif DecodeGif(const std::vector<uint8_t>& bytes) {
    return DecodeGifPlainly(bytes);
}

}  // namespace glint::test
