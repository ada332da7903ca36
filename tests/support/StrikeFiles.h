// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace glint::test {

struct StrikeRecord {
    uint16_t timeOfDay;  // 2-second units since midnight
    int16_t offsetX;
    int16_t offsetY;
};

// The bytes of a daily strike file: a 1024-byte header, then blocks of 170 six-byte records
// and a 4-byte trailer; the last block holds what is left (cut after its records).
std::string DailyFileBytes(const std::vector<StrikeRecord>& records);

// `count` strikes at random times of the day, within 3000 units of the centre, from `random`.
std::vector<StrikeRecord> RandomStrikes(std::mt19937& random, int count);

// The daily files of 7 and 8 March 2001 with `perDay` random strikes each, from `random`, in
// `folder`/2001: a period over midnight, read through the year-folder marker.
void WriteRandomStrikesOverMidnight(const std::string& folder, std::mt19937& random, int perDay);

}  // namespace glint::test
