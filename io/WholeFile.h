// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace glint {

// Writes `bytes` as the whole file `path`, creating its folder first, through an AtomicFile so
// that a failure keeps any earlier file. Empty on success, otherwise a sentence naming the
// folder or file that failed.
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace glint
