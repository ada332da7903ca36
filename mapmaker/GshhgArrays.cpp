// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/GshhgArrays.h"

#include "mapmaker/PackedGshhg.h"

namespace glint {

// Chooses the reader by the end of the name alone, without looking into the file; case counts, so
// "a.NC" is opened as the packed form.
std::unique_ptr<GshhgArrays> OpenGshhgArrays(const std::string& path) {
    constexpr char NetCdfExtension[] = ".nc";
    constexpr size_t ExtensionLength = sizeof NetCdfExtension - 1;
    if (path.size() >= ExtensionLength &&
        path.compare(path.size() - ExtensionLength, ExtensionLength, NetCdfExtension) == 0) {
        return OpenNetCdfArrays(path);
    }
    return OpenPackedGshhg(path);
}

}  // namespace glint
