// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ImportedMap.h"

#include "drawing/MapImport.h"
#include "exportsettings/ExportSettings.h"
#include "tests/support/Recorders.h"

namespace glint::test {

ImportedMap ImportMapFile(const std::string& path, int zoom) {
    ExportSettings settings;
    settings.zoom = zoom;
    settings.mapFile[static_cast<size_t>(zoom)] = path;
    ImportedMap imported;
    SilentProgress progress;
    RecordingMessages messages;
    imported.palette = LoadBackgroundMap(settings, imported.canvas, progress, messages);
    imported.messages = messages.texts;
    return imported;
}

}  // namespace glint::test
