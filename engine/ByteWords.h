// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstring>

namespace glint {

// Palette indices handled eight at a time in one 64-bit word, for the scans over pictures and
// runs where most words hold nothing of interest.
inline constexpr int WordBytes = 8;

// The eight bytes at `bytes`, in any alignment.
inline uint64_t LoadWord(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// A word whose eight bytes are all `value`.
inline constexpr uint64_t RepeatByte(uint8_t value) {
    return 0x0101010101010101 * value;
}

}  // namespace glint
