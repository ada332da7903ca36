// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <string>

#include "io/Status.h"

// What AtomicFile needs of the platform to finish or give up a temporary file. A failure
// carries the system's sentence for it.
namespace glint {

// Makes the bytes of a flushed stream durable before the rename.
Status SyncToDisk(std::FILE* stream);
// Renames the temporary file, still open, over the target, replacing it.
Status MoveOverTarget(const std::string& temporaryPath, const std::string& targetPath);
// Removes the temporary file; it may be gone already.
void RemoveTemporary(const std::string& temporaryPath);

}  // namespace glint
