#include "drawing/MapImport.h"

namespace glint {

// Placeholder: no map is imported yet.
std::optional<Palette> LoadBackgroundMap(const ExportSettings&, FrameCanvas&, ExportProgress&,
                                         MessageSink&) {
    return std::nullopt;
}

}  // namespace glint
