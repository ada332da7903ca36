// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint::test {

// A map file as the export imports it for range `zoom`: the canvas, the colour table (none when
// refused) and the messages the import gave.
struct ImportedMap {
    FrameCanvas canvas;
    std::optional<Palette> palette;
    std::vector<std::string> messages;
};
ImportedMap ImportMapFile(const std::string& path, int zoom);

}  // namespace glint::test
