// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/TextFit.h"

#include <gtest/gtest.h>

#include <string>

namespace glint {
namespace {

const std::string E = "\xC3\xA9";             // "é", two bytes
const std::string Clef = "\xF0\x9D\x84\x9E";  // "𝄞", four bytes

std::string Text(const char* text) {
    return text;
}

std::string Times(const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

// 127 x "é" pasted into the empty comment (255 bytes) keeps as many whole characters as fit,
// not none.
TEST(TextFit, AnOverLongInsertionKeepsWhatFitsInWholeCharacters) {
    const struct {
        const char* what;
        std::string before;
        std::string after;
        size_t maxBytes;
        std::string text;
        size_t insertionEnd;
    } cases[] = {
        {"fits", "ab", "abc", 3, "abc", 3},
        {"paste into empty", "", Times(E, 128), 255, Times(E, 127), 254},
        {"paste after zz", "zz", Text("zz") + Times(E, 127), 255, Text("zz") + Times(E, 126), 254},
        {"typed at the limit", Times("x", 254), Times("x", 254) + E, 255, Times("x", 254), 254},
        {"paste in the middle", "[]", Text("[") + Times(E, 5) + "]", 8,
         Text("[") + Times(E, 3) + "]", 7},
        {"over a selection", Text("a") + E + E + "z", Text("a") + Times("xy", 4) + "z", 6, "axyxyz",
         5},
        {"four-byte characters", "", Times(Clef, 3), 11, Times(Clef, 2), 8},
        {"nothing fits", Times("x", 10), Times("x", 5) + E + Times("x", 5), 10, Times("x", 10), 5},
        // "é" and "è" share their first byte: the insertion starts at the character.
        {"shared lead byte", "\xC3\xA8", E + "\xC3\xA8", 2, "\xC3\xA8", 0},
        // An edit that held too much before loses none of it to a keystroke.
        {"too long before", Times("x", 12), Times("x", 12) + "y", 10, Times("x", 12), 12},
        {"deleting from too long", Times("x", 12), Times("x", 11), 10, Times("x", 11), 11},
    };
    for (const auto& c : cases) {
        const FittedText fitted = FitEditChange(c.before, c.after, c.maxBytes);
        EXPECT_EQ(fitted.text, c.text) << c.what;
        EXPECT_EQ(fitted.insertionEnd, c.insertionEnd) << c.what;
    }
}

}  // namespace
}  // namespace glint
