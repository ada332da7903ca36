// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/JoinWords.h"

namespace glint {

// Walks the list once, putting a separator before each word but the first; an empty list gives an
// empty string.
std::string JoinWords(const std::vector<std::string>& words, const std::string& last) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += i + 1 == words.size() ? last : ", ";
        }
        text += words[i];
    }
    return text;
}

}  // namespace glint
