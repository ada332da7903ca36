// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glint {

// Writes `bytes` to `path`, creating its folder first. Empty on success, otherwise a sentence
// naming the folder or file that failed.
std::string WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace glint
