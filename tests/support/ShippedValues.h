// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

// What every exported file carries, typed by hand from the product's tables. Tests compare the
// output with these, never with the constants the export itself uses.

namespace glint::test {

struct PaletteRow {
    int index;
    uint8_t red, green, blue;
};

// The colour table of a file without a map. The dark levels are 129, the light grey 194.
inline constexpr PaletteRow DefaultPaletteRows[] = {
    {0, 0, 0, 0},       {1, 129, 0, 0},    {2, 0, 129, 0},    {3, 129, 129, 0},
    {4, 0, 0, 129},     {5, 129, 0, 129},  {6, 0, 129, 129},  {7, 194, 194, 194},
    {8, 129, 129, 129}, {9, 255, 0, 0},    {10, 0, 255, 0},   {11, 255, 255, 0},
    {12, 0, 0, 255},    {13, 0, 125, 109}, {14, 255, 255, 0}, {15, 255, 255, 255},
};

// The 48 bytes of the global colour table, red, green, blue per entry in index order.
inline std::vector<uint8_t> DefaultPaletteBytes() {
    std::vector<uint8_t> bytes(3 * std::size(DefaultPaletteRows));
    for (const PaletteRow& row : DefaultPaletteRows) {
        const auto entry = bytes.begin() + 3 * row.index;
        entry[0] = row.red;
        entry[1] = row.green;
        entry[2] = row.blue;
    }
    return bytes;
}

// The credit comment, in every file.
inline constexpr char CreditComment[] =
    "Created with Glintreel for Tempestra data, version 1.0.0 - free software by the Glintreel "
    "developers";

}  // namespace glint::test
