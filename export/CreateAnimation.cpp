// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CreateAnimation.h"

#include <algorithm>
#include <string>
#include <thread>

#include "archive/StrikeArchive.h"
#include "drawing/Captions.h"
#include "drawing/MapImport.h"
#include "drawing/RangeRings.h"
#include "engine/GifFrameEncoder.h"
#include "engine/Palette.h"
#include "export/ExtrasPicture.h"
#include "export/FileColourOrder.h"
#include "export/FramePipeline.h"
#include "export/FrameSchedule.h"
#include "io/LittleEndian.h"
#include "text/Utf8Text.h"

namespace glint {
namespace {

constexpr int MaxSubBlock = 255;

void WriteHeader(ByteSink& out) {
    // Header and Logical Screen Descriptor: 640 x 480, global table of 16 entries.
    static constexpr uint8_t header[] = {'G', 'I', 'F', '8', '9', 'a'};
    out.Write(header, sizeof header);
    WriteLittleEndian(out, CanvasWidth, 2);
    WriteLittleEndian(out, CanvasHeight, 2);
    out.Put(0xD3);  // Packed Field: table present, colour resolution 5, table size 3
    out.Put(0x00);  // Background Colour Index
    out.Put(0x00);  // Pixel Aspect Ratio
}

// Comment Extension with a single data sub-block of 1 - 255 bytes; a longer text is cut
// before the character that does not fit.
void WriteComment(ByteSink& out, const std::string& text) {
    const size_t length = Utf8PrefixLength(text, MaxSubBlock);
    out.Put(0x21);
    out.Put(0xFE);
    out.Put(static_cast<uint8_t>(length));
    out.Write(reinterpret_cast<const uint8_t*>(text.data()), length);
    out.Put(0x00);
}

// Application Extension NETSCAPE2.0 with the loop count (0 = endless).
void WriteLoopExtension(ByteSink& out, int32_t iterations) {
    static constexpr uint8_t head[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S',  'C',
                                       'A',  'P',  'E',  '2', '.', '0', 0x03, 0x01};
    out.Write(head, sizeof head);
    WriteLittleEndian(out, iterations & 0xFFFF, 2);
    out.Put(0x00);
}

}  // namespace

Palette DrawStaticPicture(const ExportSettings& settings, FrameCanvas& canvas,
                          ExportProgress& progress, MessageSink& messages) {
    // Every export starts from a clean canvas unless the map rewrites all of it.
    canvas.Clear();
    // A map that cannot be used costs the animation its map, not the animation.
    const Expected<std::optional<Palette>> map = LoadBackgroundMap(settings, canvas, progress);
    if (!map.Ok()) {
        messages.ShowMessage(map.Message(), MessageKind::Error);
    }
    const std::optional<Palette> mapPalette = map.Ok() ? *map : std::nullopt;
    DrawRangeRings(settings, canvas);
    if (settings.crosshairs == 1) {
        DrawCrosshairs(canvas);
    }
    DrawCaptions(settings, canvas);
    return mapPalette ? *mapPalette : DefaultPalette;
}

void WriteAnimationHead(const ExportSettings& settings, const Palette& palette, ByteSink& out) {
    WriteHeader(out);
    out.Write(palette.data(), palette.size());
    if (!settings.commentText.empty()) {
        WriteComment(out, settings.commentText);
    }
    WriteComment(out, CreditText);
    if (settings.iterations != -1) {
        WriteLoopExtension(out, settings.iterations);
    }
}

Status CreateAnimation(const ExportSettings& settings, FrameCanvas& canvas, ByteSink& out,
                       ExportProgress& progress, MessageSink& messages,
                       const ExportOptions& options) {
    Palette palette = DrawStaticPicture(settings, canvas, progress, messages);
    ExtrasPlan extras = PlanExtras(settings);
    if (extras.Active()) {
        DrawExtras(settings, extras, canvas, palette);
    }
    progress.EnterPhase(ExportPhase::CreatingFile);
    const ColourOrder fileColours = FileColourOrder(
        settings, canvas,
        std::span(extras.classColours).subspan(1, static_cast<size_t>(extras.classes - 1)));
    WriteAnimationHead(settings, ReorderPalette(palette, fileColours), out);
    progress.EnterPhase(ExportPhase::Compressing);

    const FrameSchedule schedule = ScheduleFrames(settings);
    progress.PlanAnimation(schedule.frameCount, schedule.lengthSeconds);

    // The static picture is read-only from here on; frames are composed from it.
    const FrameCanvas& staticPicture = canvas;
    StrikeArchive archive(settings.dataDirectory);
    const int workers = options.workers > 0
                            ? options.workers
                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    WriteFrames(settings, schedule, staticPicture, fileColours, archive, out, progress, workers,
                options.stop, extras);
    if (options.stop != nullptr && options.stop->Requested()) {
        return Failure(ExportStoppedMessage);
    }
    out.Put(0x3B);  // Trailer
    return out.WriteStatus();
}

}  // namespace glint
