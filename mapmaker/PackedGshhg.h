// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "io/Status.h"
#include "mapmaker/GshhgArrays.h"

namespace glint {

// The packed form of a binned data file: the arrays that the maps read, stored plainly, so
// that a program without libnetcdf reads the same numbers. Its files end in ".gshhg".
inline constexpr char PackedGshhgExtension[] = ".gshhg";

// Opens a packed file; throws a GshhgReadError when it is not one or is cut short.
std::unique_ptr<GshhgArrays> OpenPackedGshhg(const std::string& path);

// Writes the arrays that the maps read of a shoreline (`shore`) or of a river or border file
// from `from` into the packed file `path`. A failure names the file.
Status WritePackedGshhg(GshhgArrays& from, bool shore, const std::string& path);

}  // namespace glint
