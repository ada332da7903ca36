// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace glint::fuzz {

// What a settings file should give, worked out apart from the store with the JSON library's
// own event parser: whether the file is unreadable (no JSON object, nesting deeper than 64,
// larger than 1 MiB), and which of the 34 known values are there but cannot be used (another
// type, a text over 256 bytes or with a zero byte inside, a name given twice). A number given
// as plain digits is usable.
struct SettingsFileModel {
    bool unreadable = false;
    std::vector<std::string> unusable;
    std::vector<std::string> names;  // the top-level names, in file order, repeats included
};

SettingsFileModel ModelSettingsFile(const std::string& bytes);

// The 34 names the program reads: texts (flags included) and numbers.
extern const std::vector<std::string> KnownTextNames;
extern const std::vector<std::string> KnownNumberNames;

}  // namespace glint::fuzz
