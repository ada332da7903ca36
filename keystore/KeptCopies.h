// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "io/Status.h"

namespace glint {

// Copies of a settings file that could not be read, kept beside it before anything replaces it:
// `path`.bad, then `path`.bad.2, `path`.bad.3, ... when earlier copies differ; a copy is never
// replaced. Each returns the copy's name.

// Keeps `bytes`, the contents of `path`; an earlier copy with the same bytes is reused, so
// reading one damage again makes no second copy.
[[nodiscard]] Expected<std::string> KeepBytesCopy(const std::string& path,
                                                  const std::string& bytes);

// Keeps a file too large to be read as a second name of the same file (a hard link), so that
// replacing `path` later leaves its bytes in the copy without reading them.
[[nodiscard]] Expected<std::string> KeepLargeCopy(const std::string& path);

}  // namespace glint
