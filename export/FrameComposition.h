// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "engine/COleDateTime.h"

namespace glint {

// Composes one frame as the viewer sees it, 640 * 480 palette indices in row order into `rows`:
// the static picture (map, rings, labels, crosshairs, captions; row order, no marks), the clock
// of `frameTime` and the strike colour at every row-order index of `strikePixels`.
void ComposeFrame(const std::vector<uint8_t>& staticRows, const COleDateTime& frameTime,
                  const std::vector<uint32_t>& strikePixels, uint8_t* rows);

}  // namespace glint
