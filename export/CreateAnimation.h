// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/FrameCanvas.h"
#include "engine/Palette.h"
#include "exportsettings/ExportSettings.h"
#include "io/ByteSink.h"
#include "io/Status.h"
#include "reporting/ExportProgress.h"
#include "reporting/MessageSink.h"
#include "reporting/StopRequest.h"
#include "version/Version.h"

namespace glint {

// The credit comment written into every file.
inline constexpr char CreditText[] =
    "Created with Glintreel for Tempestra data, version " GLINT_VERSION
    " - "
    "free software by the Glintreel developers";

inline constexpr char ExportStoppedMessage[] = "The export was stopped before its end.";

struct ExportOptions {
    int workers = 0;  // threads composing and compressing frames; 0 = one per core
    // Checked before every frame (and by the workers): once requested, no further frame is
    // written. Null for an export that runs to its end.
    const StopRequest* stop = nullptr;
};

// Writes the whole GIF animation of `settings` to `out`: header, colour table, comments, loop
// extension, one frame per time step, trailer. The canvas is where the static picture is drawn;
// it holds that picture afterwards. Fails, the output then being incomplete, with the first
// write failure `out` reports, or with ExportStoppedMessage when the export was stopped (see
// ExportOptions::stop). A map that cannot be used is not a failure: the animation goes on
// without it and `messages` hears why.
[[nodiscard]] Status CreateAnimation(const ExportSettings& settings, FrameCanvas& canvas,
                                     ByteSink& out, ExportProgress& progress, MessageSink& messages,
                                     const ExportOptions& options = {});

// The picture every frame starts from: the map of the chosen range (or a cleared canvas), rings,
// labels, crosshairs and captions. Returns the colour table: the map's, or the default palette.
Palette DrawStaticPicture(const ExportSettings& settings, FrameCanvas& canvas,
                          ExportProgress& progress, MessageSink& messages);
// Everything before the first frame: header, colour table, comments and loop extension.
void WriteAnimationHead(const ExportSettings& settings, const Palette& palette, ByteSink& out);

}  // namespace glint
