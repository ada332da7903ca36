// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace glint {
namespace {

// Checks that Utf8PrefixLength gives the number of bytes to keep, at most maxBytes, and stops
// before a character that would be split: "ab" and a three-byte sign cut at 4 give 2. Bytes that
// are not UTF-8 are cut at the limit itself. The result is 0 when the first character does not
// fit.
TEST(Utf8Text, ACutNeverSplitsACharacter) {
    const struct {
        const char* name;
        std::string text;
        size_t maxBytes;
        size_t expected;
    } cases[] = {
        {"short text whole", "abc", 5, 3},
        {"exactly the limit", "abcde", 5, 5},
        {"ASCII cut", "abcdef", 5, 5},
        {"two-byte letter kept out", "abcd\xC3\xA9", 5, 4},
        {"two-byte letter fits", "abc\xC3\xA9x", 5, 5},
        {"three-byte sign at the cut", "ab\xE2\x82\xACx", 4, 2},
        {"four-byte emoji at the cut", "a\xF0\x9F\x8C\xA9xyz", 4, 1},
        {"not UTF-8: cut at the limit", "a\x80\x80\x80\x80\x80", 5, 5},
        {"first letter does not fit", "\xC3\xA9", 1, 0},
        {"first sign does not fit", "\xE2\x82\xACx", 2, 0},
        {"nothing at all", "\xC3\xA9", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8PrefixLength(c.text, c.maxBytes), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace glint
