// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ImportedMap.h"

#include "drawing/MapImport.h"
#include "exportsettings/ExportSettings.h"
#include "tests/support/Recorders.h"

namespace glint::test {

// Imports one map file by building default settings that name it at index `zoom`, then running
// LoadBackgroundMap on a fresh canvas. `zoom` must be a valid index of mapFile. A failure leaves
// no palette and adds its message.
ImportedMap ImportMapFile(const std::string& path, int zoom) {
    ExportSettings settings;
    settings.zoom = zoom;
    settings.mapFile[static_cast<size_t>(zoom)] = path;
    ImportedMap imported;
    SilentProgress progress;
    const Expected<std::optional<Palette>> map =
        LoadBackgroundMap(settings, imported.canvas, progress);
    imported.palette = map.Ok() ? *map : std::nullopt;
    if (!map.Ok()) {
        imported.messages.push_back(map.Message());
    }
    return imported;
}

}  // namespace glint::test
