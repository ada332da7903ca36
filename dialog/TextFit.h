// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace glint {

struct FittedText {
    std::string text;
    size_t insertionEnd;  // byte offset just after what was kept of the insertion
};

// The text an edit limited to `maxBytes` bytes of UTF-8 takes when the user turns `before`
// into `after` by typing, pasting or dropping: of an insertion that would pass the limit, as
// much as fits is kept, cut at a character boundary. A change that leaves the text no longer
// than before is taken as it is, even when the text is still too long.
FittedText FitEditChange(const std::string& before, const std::string& after, size_t maxBytes);

}  // namespace glint
