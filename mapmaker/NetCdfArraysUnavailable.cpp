// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libnetcdf reads the packed form only.
#include "mapmaker/GshhgArrays.h"

namespace glint {

std::unique_ptr<GshhgArrays> OpenNetCdfArrays(const std::string& path) {
    throw GshhgReadError("Cannot read the map data file " + path +
                         ": this build reads the packed .gshhg files only, not netCDF.");
}

}  // namespace glint
