// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/ImageMap.h"

namespace glint {

std::string MakeImageMap(const std::string&, ImageFit, MapPicture&) {
    return "not yet";
}

std::string WriteRangeGuide(const std::string&) {
    return "not yet";
}

}  // namespace glint
