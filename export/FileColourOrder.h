// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>

#include "engine/ColourOrder.h"
#include "engine/FrameCanvas.h"
#include "exportsettings/ExportSettings.h"

namespace glint {

// The file index of each picture colour. A full file keeps the picture's order. A compact frame
// that changes only the colours of file indices 0-3 is written with 3-bit codes at first instead
// of 5, so a compact file puts first the colours that most frames change: the strike colour,
// the clock's two colours, then the map's colours by how many pixels take them, as strikes
// fall on the map and leave its colours behind.
// `alsoChanging` are colours that change often too (the older age classes), placed after them.
[[nodiscard]] ColourOrder FileColourOrder(const ExportSettings& settings,
                                          const FrameCanvas& staticPicture,
                                          std::span<const uint8_t> alsoChanging = {});

}  // namespace glint
