// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <bit>
#include <cstddef>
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

// How many of the first `limit` bytes at `bytes` are `value`.
inline size_t CountRepeats(const uint8_t* bytes, uint8_t value, size_t limit) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    const uint64_t repeated = RepeatByte(value);
    size_t count = 0;
    for (; count + WordBytes <= limit; count += WordBytes) {
        const uint64_t differ = LoadWord(bytes + count) ^ repeated;
        if (differ != 0) {
            return count + static_cast<size_t>(std::countr_zero(differ)) / 8;
        }
    }
    while (count < limit && bytes[count] == value) {
        ++count;
    }
    return count;
}

}  // namespace glint
