// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/ByteSink.h"

namespace glint {

// Every binary format here (GIF, BMP, daily strike files, stored numbers) keeps its integers
// least significant byte first. `count` is 1 to 4 bytes.

// The `count` bytes at `bytes` as an unsigned number.
inline uint32_t ReadLittleEndian(const uint8_t* bytes, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Stores the low `count` bytes of `value` at `bytes`.
inline void StoreLittleEndian(uint8_t* bytes, uint32_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Appends the low `count` bytes of `value` to `out`.
inline void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Writes the low `count` bytes of `value` to `out`.
inline void WriteLittleEndian(ByteSink& out, uint32_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out.Put(static_cast<uint8_t>(value >> (8 * i)));
    }
}

}  // namespace glint
