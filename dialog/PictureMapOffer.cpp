// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PictureMapOffer.h"

#include <filesystem>
#include <memory>

#include "drawing/MapImport.h"
#include "io/FileIdentity.h"
#include "io/Utf8Path.h"
#include "mapmaker/ImageMap.h"
#include "mapmaker/MapBitmap.h"

namespace glint {
namespace {

// Settles what a map field receives after a file has been picked. TakePickedMap first tries the
// file as a map, and a file that passes goes straight back. Otherwise it is read as a picture, the
// user is asked whether to convert it, AskMapPath settles a file name, and only then is the map
// made and written. The result is the path for the field; nothing means a refusal, a cancel or a
// failure, each failure having been shown in a message box first.
const char* const MapOverwriteQuestion = "Map file already exists, overwrite?";
const char* const MapReplacesPicture =
    "The map cannot be saved over the picture it is made from. Choose another name.";
const char* const MapNotMadeMessage = "The map could not be made.";

// The map import's refusal of `path` as the map of `zoom`; empty when it takes the file.
std::string MapRefusal(const std::string& path, int zoom) {
    // Tries the file with the loader itself, on a canvas that is thrown away, so the answer cannot
    // differ from the loader's. `zoom` indexes mapFile and must be a valid range.
    ExportSettings settings;
    settings.zoom = zoom;
    settings.mapFile[static_cast<size_t>(zoom)] = path;
    const auto canvas = std::make_unique<FrameCanvas>();
    SilentProgress progress;
    const Expected<std::optional<Palette>> map = LoadBackgroundMap(settings, *canvas, progress);
    return map.Ok() ? std::string() : map.Message();
}

// "photo-100mi.bmp" beside "photo.png".
std::string SuggestedMapPath(const std::string& picture, int zoom) {
    // Only the last extension is dropped: "photo.v2.png" keeps "photo.v2" before the ending.
    const std::filesystem::path path = PathFromUtf8(picture);
    return Utf8FromPath(path.parent_path() /
                        PathFromUtf8(Utf8FromPath(path.stem()) + MapFileEnding(zoom)));
}

// A name typed without an extension gets ".bmp", as the picker shows only bitmaps.
std::string WithBitmapExtension(const std::string& path) {
    // "storm" becomes "storm.bmp", but "storm.v2" already has an extension and stays as it is.
    return PathFromUtf8(path).extension().empty() ? path + ".bmp" : path;
}

// Where the user saves the map: asked until a name is taken or the user cancels. The picture
// itself is never replaced, and another existing file only when the user says so.
std::optional<std::string> AskMapPath(DialogWindow& window, PathPicker& picker,
                                      const std::string& picture, int zoom,
                                      const std::string& rangeLabel) {
    PathPickRequest request{PathPickKind::SaveFile, "Save the map for " + rangeLabel + " as",
                            SuggestedMapPath(picture, zoom), "Bitmaps", "*.bmp"};
    // Files are compared by identity rather than by path text, so another spelling of the
    // picture's path is still recognised.
    const std::optional<FileIdentity> pictureFile = IdentifyFile(picture);
    while (const std::optional<std::string> chosen = picker.PickPath(request)) {
        // The extension comes before the checks, so they look at the name that will really be
        // written. The picker then reopens at that name after a refusal.
        const std::string path = WithBitmapExtension(*chosen);
        request.current = path;
        const std::optional<FileIdentity> target = IdentifyFile(path);
        // Two empty optionals compare equal, so without the first test a new file name would be
        // refused whenever the picture could not be identified.
        if (pictureFile && target == pictureFile) {
            window.ShowMessageBox(MapReplacesPicture, MessageIcon::Exclamation, MessageButtons::Ok);
            continue;
        }
        if (target && window.ShowMessageBox(MapOverwriteQuestion, MessageIcon::Question,
                                            MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes) {
            continue;
        }
        return path;
    }
    return std::nullopt;
}

std::string OfferText(const std::string& picture, const std::string& rangeLabel) {
    const std::string name = Utf8FromPath(PathFromUtf8(picture).filename());
    return "\"" + name +
           "\" is a picture, not a map: a map is a 640 x 480 bitmap of 16 colours.\n\n"
           "Make a map of it for " +
           rangeLabel +
           "? The picture is stretched to 640 x 480 and its colours are reduced to 13. You "
           "choose where the map is saved.";
}

}  // namespace

std::optional<std::string> TakePickedMap(DialogWindow& window, PathPicker& picker,
                                         const std::string& picked, int zoom,
                                         const std::string& rangeLabel) {
    const std::string refusal = MapRefusal(picked, zoom);
    // Where picture conversion is not built in, even a refused file is returned and goes into the
    // field.
    if (refusal.empty() || !ImageMapsBuilt()) {
        return picked;
    }
    window.ShowWaitCursor(true);
    Expected<RgbaImage> picture = ReadMapPicture(picked);
    // The wait cursor ends before any message box opens, on success and on failure alike.
    window.ShowWaitCursor(false);
    if (!picture.Ok()) {
        window.ShowMessageBox(refusal + "\n\n" + picture.Message(), MessageIcon::Exclamation,
                              MessageButtons::Ok);
        return std::nullopt;
    }
    if (window.ShowMessageBox(OfferText(picked, rangeLabel), MessageIcon::Question,
                              MessageButtons::YesNo) != MessageAnswer::Yes) {
        return std::nullopt;
    }
    const std::optional<std::string> mapPath = AskMapPath(window, picker, picked, zoom, rangeLabel);
    if (!mapPath) {
        return std::nullopt;
    }
    window.ShowWaitCursor(true);
    const auto map = std::make_unique<MapPicture>();
    // The picture is moved from here and must not be used afterwards.
    Status made = MakeMapOfPicture(std::move(*picture), ImageFit::Stretch, *map);
    if (made.Ok()) {
        // Written only once the map is made; `made` then holds whichever step failed, for the one
        // message below.
        made = WriteMapBitmap(*mapPath, *map);
    }
    window.ShowWaitCursor(false);
    if (!made.Ok()) {
        window.ShowMessageBox(std::string(MapNotMadeMessage) + '\n' + made.Message(),
                              MessageIcon::Stop, MessageButtons::Ok);
        return std::nullopt;
    }
    return mapPath;
}

}  // namespace glint
