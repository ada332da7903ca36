// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/StrikeFiles.h"

#include <filesystem>

#include "tests/support/TempDir.h"

namespace glint::test {
namespace {

// Builds strike files for tests, in memory and on disk. Random records are drawn from the caller's
// generator, turned into little-endian bytes and written as two days, so a generator seeded alike
// gives the same files again.
constexpr size_t HeaderSize = 1024;
constexpr size_t RecordsPerBlock = 170;
constexpr size_t TrailerSize = 4;

void PutLe16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

}  // namespace

std::string DailyFileBytes(const std::vector<StrikeRecord>& records) {
    std::string bytes(HeaderSize, 'H');
    for (size_t i = 0; i < records.size(); ++i) {
        PutLe16(bytes, records[i].timeOfDay);
        // The cast keeps the bits of a negative offset: -2 becomes 0xFFFE and is written as FE FF.
        PutLe16(bytes, static_cast<uint16_t>(records[i].offsetX));
        PutLe16(bytes, static_cast<uint16_t>(records[i].offsetY));
        // Only a full block gets a trailer: 170 records make 1024 + 1020 + 4 = 2048 bytes, 171
        // make 2054.
        if ((i + 1) % RecordsPerBlock == 0) {
            bytes.append(TrailerSize, 'T');
        }
    }
    return bytes;
}

std::vector<StrikeRecord> RandomStrikes(std::mt19937& random, int count) {
    std::vector<StrikeRecord> records;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate from left to right, so each strike takes three draws in a fixed order.
        // random() is unsigned, so the cast to int must come before the subtraction; offsets run
        // from -3000 to 2999.
        records.push_back({static_cast<uint16_t>(random() % 43200),
                           static_cast<int16_t>(static_cast<int>(random() % 6000) - 3000),
                           static_cast<int16_t>(static_cast<int>(random() % 6000) - 3000)});
    }
    return records;
}

void WriteRandomStrikesOverMidnight(const std::string& folder, std::mt19937& random, int perDay) {
    std::filesystem::create_directories(Utf8Path(folder + "/2001"));
    for (const char* name : {"030701.dat", "030801.dat"}) {
        WriteFileBytes(folder + "/2001/" + name, DailyFileBytes(RandomStrikes(random, perDay)));
    }
}

}  // namespace glint::test
