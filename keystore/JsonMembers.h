// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

// The deepest nesting a settings file may hold. The program writes one level; the rest is room
// for what other tools add, and it keeps parsing and its memory small.
inline constexpr int MaxJsonDepth = 64;

// One member of a JSON object as it stands in the file: its name decoded, and the name's and
// the value's text byte for byte, so that a value nobody here understands is written back as
// it was.
struct JsonMember {
    std::string name;
    std::string nameText;
    std::string valueText;
};

// The members of `bytes`, a JSON object (empty bytes are an empty object), in file order and
// with repeated names repeated. Fails with why it is not one: invalid JSON (line and column),
// another kind of value, or nesting deeper than MaxJsonDepth.
Expected<std::vector<JsonMember>> SplitJsonObject(const std::string& bytes);

// The object's text as the program writes it: one member a line, indented by four spaces.
std::string JoinJsonObject(const std::vector<JsonMember>& members);

}  // namespace glint
