// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/TextFit.h"

#include <algorithm>

#include "text/Utf8Text.h"

namespace glint {

namespace {

// Cuts an edit to a byte limit without splitting a UTF-8 character. FitEditChange compares the old
// and the new text from both ends to find what was inserted, uses IsContinuationByte to move both
// borders to character starts, and shortens only the part between them.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

FittedText FitEditChange(const std::string& before, const std::string& after, size_t maxBytes) {
    if (after.size() <= maxBytes || after.size() <= before.size()) {
        return {after, after.size()};
    }
    // The insertion is what lies between the part both texts start with and the part both end
    // with, each taken in whole characters.
    const size_t common = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < common && before[prefix] == after[prefix]) {
        ++prefix;
    }
    // Replacing é (C3 A9) by è (C3 A8) leaves the shared C3 in the prefix; stepping back puts the
    // whole character into the insertion.
    while (prefix > 0 && prefix < after.size() && IsContinuationByte(after[prefix])) {
        --prefix;
    }
    size_t suffix = 0;
    // The limit keeps prefix and suffix from overlapping: for "aa" turned into "aaa" the prefix
    // takes 2, the suffix 0, and one "a" is the insertion.
    while (suffix < common - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    while (suffix > 0 && IsContinuationByte(after[after.size() - suffix])) {
        --suffix;
    }
    const size_t insertionEnd = after.size() - suffix;
    const std::string_view insertion(after.data() + prefix, insertionEnd - prefix);
    // The sizes are unsigned, so a plain subtraction would wrap to a huge room when the unchanged
    // parts already fill the limit.
    const size_t room = maxBytes > prefix + suffix ? maxBytes - prefix - suffix : 0;
    const size_t kept = Utf8PrefixLength(insertion, room);
    return {after.substr(0, prefix) + std::string(insertion.substr(0, kept)) +
                after.substr(insertionEnd),
            prefix + kept};
}

}  // namespace glint
