// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libimagequant and the picture libraries: pictures are not turned into maps.
#include "mapmaker/ImageMap.h"
#include "mapmaker/RangeGuide.h"

namespace glint {

bool ImageMapsBuilt() {
    return false;
}

Status MakeImageMap(const std::string&, ImageFit, MapPicture&) {
    return Failure(
        "This build of Glintreel cannot turn pictures into maps (it was built without "
        "libimagequant, libpng, libjpeg and giflib).");
}

Status CheckRangeGuideUnits(double) {
    return {};
}

Status WriteRangeGuide(const std::string&, double) {
    return Failure(
        "This build of Glintreel cannot write the guide picture (it was built without libpng).");
}

}  // namespace glint
