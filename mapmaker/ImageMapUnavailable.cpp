// SPDX-License-Identifier: GPL-3.0-or-later
// A build without libimagequant and the picture libraries: pictures are not turned into maps.
#include "mapmaker/ImageMap.h"
#include "mapmaker/RangeGuide.h"

namespace glint {

// Defines the same functions as ImageMap.cpp for builds without the picture libraries, so callers
// link unchanged: queries answer no or empty, and the making and reading calls fail with a
// sentence for the user.
bool ImageMapsBuilt() {
    return false;
}

constexpr char NoImageMaps[] =
    "This build of Glintreel cannot turn pictures into maps (it was built without "
    "libimagequant, libpng, libjpeg and giflib).";

Status MakeImageMap(const std::string&, ImageFit, MapPicture&) {
    return Failure(NoImageMaps);
}

Expected<RgbaImage> ReadMapPicture(const std::string&) {
    return Failure(NoImageMaps);
}

Status MakeMapOfPicture(RgbaImage, ImageFit, MapPicture&) {
    return Failure(NoImageMaps);
}

bool IsPictureFile(const std::string&) {
    return false;
}

std::string MapPicturePatterns() {
    return {};
}

// Accepts any value, so the caller learns that the guide cannot be written from WriteRangeGuide's
// failure.
Status CheckRangeGuideUnits(double) {
    return {};
}

Status WriteRangeGuide(const std::string&, double) {
    return Failure(
        "This build of Glintreel cannot write the guide picture (it was built without libpng).");
}

}  // namespace glint
