// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string_view>

namespace glint {

// The length of the longest start of `text` of at most `maxBytes` bytes that ends on a
// character boundary, so a cut never leaves half of a multi-byte UTF-8 character. Bytes that
// are not UTF-8 are cut at `maxBytes`.
constexpr size_t Utf8PrefixLength(std::string_view text, size_t maxBytes) {
    constexpr size_t MaxContinuationBytes = 3;
    if (text.size() <= maxBytes) {
        return text.size();
    }
    // Continuation bytes are 10xxxxxx: back off to the lead byte of the cut character, which
    // may be the first byte of the text.
    for (size_t length = maxBytes; length + MaxContinuationBytes >= maxBytes; --length) {
        if ((static_cast<unsigned char>(text[length]) & 0xC0) != 0x80) {
            return length;
        }
        if (length == 0) {
            break;
        }
    }
    return maxBytes;
}

}  // namespace glint
