// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace glint {

// The five resolutions of the shoreline data, coarsest first; Auto picks one per range.
enum class MapResolution { Auto, Crude, Low, Intermediate, High, Full };

// The three kinds of binned data files.
enum class GshhgLayer { Shore, River, Border };

// "crude", "low", ... "full", or "auto"; nothing for any other text.
bool ParseMapResolution(const std::string& text, MapResolution& resolution);

// The resolution drawn for a range when Auto is asked: high, intermediate, low for 100, 200,
// 300 mi (`zoom` 0-2); any other resolution is kept.
MapResolution ResolutionForRange(MapResolution asked, int zoom);

// The folders searched for the binned files: the Debian packages' folder first.
std::vector<std::string> GshhgSearchFolders();

// The path of the binned file of a layer at a (not Auto) resolution in the first folder that
// has it; empty when none does, with `error` naming the Debian package to install.
std::string FindGshhgFile(GshhgLayer layer, MapResolution resolution,
                          const std::vector<std::string>& folders, std::string& error);

}  // namespace glint
