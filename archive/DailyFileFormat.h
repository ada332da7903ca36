// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

#include "io/LittleEndian.h"

namespace glint {

// Daily strike file: a 1024-byte header, then blocks of 1024 bytes, each 170 records of 6
// bytes and a 4-byte trailer. Header and trailers are not interpreted. Little-endian fields.
inline constexpr std::size_t DailyHeaderBytes = 1024;
inline constexpr std::size_t StrikeBlockBytes = 1024;
inline constexpr std::size_t StrikeRecordBytes = 6;
inline constexpr std::size_t RecordsPerBlock = 170;
inline constexpr std::size_t BlockTrailerBytes = 4;

// One strike: time of day in 2-second units since midnight, offsets from the map centre
// (x to the right, y downwards). All three 0 is an empty slot.
struct StrikeRecord {
    uint16_t timeOfDay = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
};

inline bool IsEmptySlot(const StrikeRecord& record) {
    return record.timeOfDay == 0 && record.offsetX == 0 && record.offsetY == 0;
}

inline StrikeRecord DecodeStrikeRecord(const uint8_t* bytes) {
    StrikeRecord record;
    record.timeOfDay = static_cast<uint16_t>(ReadLittleEndian(bytes, 2));
    record.offsetX = static_cast<int16_t>(ReadLittleEndian(bytes + 2, 2));
    record.offsetY = static_cast<int16_t>(ReadLittleEndian(bytes + 4, 2));
    return record;
}

inline void EncodeStrikeRecord(const StrikeRecord& record, uint8_t* bytes) {
    const uint16_t fields[] = {record.timeOfDay, static_cast<uint16_t>(record.offsetX),
                               static_cast<uint16_t>(record.offsetY)};
    for (std::size_t i = 0; i < 3; ++i) {
        StoreLittleEndian(bytes + 2 * i, fields[i], 2);
    }
}

// Calls `visit(record)` for every whole, non-empty record among the first `length` bytes of
// a block. A record cut short by the end of the file has no position and is dropped.
template <class Visit>
void ForEachBlockRecord(const uint8_t* block, std::size_t length, Visit&& visit) {
    const std::size_t whole = length / StrikeRecordBytes;
    const std::size_t count = whole < RecordsPerBlock ? whole : RecordsPerBlock;
    for (std::size_t i = 0; i < count; ++i) {
        const StrikeRecord record = DecodeStrikeRecord(block + i * StrikeRecordBytes);
        if (!IsEmptySlot(record)) {
            visit(record);
        }
    }
}

}  // namespace glint
