// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "io/Status.h"

namespace glint {

struct FileContent {
    std::string path;
    std::vector<uint8_t> bytes;
};

// Writes files that belong together, such as the three maps of a site, so that their folder
// holds either the earlier set or the new one: each file is first written in full beside its
// target, then all are put in place. When a step fails, the targets written so far get their
// earlier files back and no temporary file stays. A target that is a symbolic link is written
// through to the file it names, and an earlier file's permissions are kept. A failure names
// the file that failed. Earlier files that a killed run left aside are dealt with first: the
// earlier set comes back whole when the new one was not all in place, else they are removed.
Status WriteFileSet(const std::vector<FileContent>& files);

}  // namespace glint
