// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace glint {

// A list as a sentence says it: "a", "a and b", "a, b and c", with `last` (" and ") before the
// last word.
std::string JoinWords(const std::vector<std::string>& words, const std::string& last);

}  // namespace glint
