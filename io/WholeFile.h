// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

// Writes `bytes` as the whole file `path`, creating its folder first, through an AtomicFile so
// that a failure keeps any earlier file. A failure names the folder or file that failed.
Status WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace glint
