// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/ImageMap.h"

#include <algorithm>
#include <memory>

#include "io/InputFile.h"
#include "mapmaker/FrameQuantiser.h"
#include "mapmaker/PictureCodec.h"
#include "mapmaker/PictureFile.h"
#include "mapmaker/PictureScaling.h"

namespace glint {
namespace {

// Turns a picture into a map frame in three steps: blend its transparency into black, scale it
// onto a CanvasWidth by CanvasHeight frame, and reduce the colours with QuantiseFrame.
// MakeImageMap runs the reading and the making in one go, and a failed read ends it before the map
// is touched. IsPictureFile stands apart and looks only at a file's first bytes.
constexpr int Channels = 4;
constexpr uint8_t Opaque = 255;

// Transparent parts show as black, as the map's background would.
void FlattenOntoBlack(RgbaImage& image) {
    for (size_t i = 0; i < image.pixels.size(); i += Channels) {
        const unsigned alpha = image.pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Scales the colour by its alpha, rounding down: 200 at alpha 128 becomes 200 * 128 /
            // 255 = 100.
            image.pixels[i + c] = static_cast<uint8_t>(image.pixels[i + c] * alpha / Opaque);
        }
        image.pixels[i + 3] = Opaque;
    }
}

std::vector<uint8_t> ScaleToFrame(const RgbaImage& image, ImageFit fit) {
    int width = CanvasWidth;
    int height = CanvasHeight;
    if (fit == ImageFit::Letterbox) {
        // The GIF shows square pixels, so the picture keeps its shape in pixels.
        if (static_cast<int64_t>(image.width) * CanvasHeight >
            static_cast<int64_t>(image.height) * CanvasWidth) {
            // A 1920 x 1080 picture is wider than the frame, so its height becomes 1080 * 640 /
            // 1920 = 360. A very flat picture would round to 0, hence the minimum of one row.
            height = std::max(1, static_cast<int>(static_cast<int64_t>(image.height) * CanvasWidth /
                                                  image.width));
        } else {
            width = std::max(1, static_cast<int>(static_cast<int64_t>(image.width) * CanvasHeight /
                                                 image.height));
        }
    }
    const std::vector<uint8_t> scaled = ScalePicture(image, width, height);
    std::vector<uint8_t> frame(static_cast<size_t>(CanvasPixels) * Channels, 0);
    // An odd remainder puts the extra pixel on the right: width 427 leaves 213, so 106 on the left
    // and 107 on the right.
    const int left = (CanvasWidth - width) / 2;
    const int top = (CanvasHeight - height) / 2;
    for (int y = 0; y < height; ++y) {
        std::copy_n(&scaled[static_cast<size_t>(y) * width * Channels], width * Channels,
                    &frame[(static_cast<size_t>(y + top) * CanvasWidth + left) * Channels]);
    }
    // The frame began as all zeros, so the bars are black but transparent until their alpha is set
    // here.
    for (size_t i = 3; i < frame.size(); i += Channels) {
        frame[i] = Opaque;
    }
    return frame;
}

}  // namespace

bool ImageMapsBuilt() {
    return true;
}

bool IsPictureFile(const std::string& path) {
    constexpr size_t HeadBytes = 8;
    const InputFile input = OpenRegularFile(path);
    if (input == nullptr) {
        return false;
    }
    std::vector<uint8_t> head(HeadBytes);
    // Shrinks to the bytes really read, so a file shorter than eight bytes is not judged by
    // padding zeros.
    head.resize(std::fread(head.data(), 1, head.size(), input.get()));
    return StartsAsPicture(head);
}

std::string MapPicturePatterns() {
    return PictureFilePatterns();
}

Expected<RgbaImage> ReadMapPicture(const std::string& imagePath) {
    return DecodePicture(imagePath);
}

Status MakeMapOfPicture(RgbaImage image, ImageFit fit, MapPicture& picture) {
    // Flattening comes before scaling, so that hidden colours of transparent pixels cannot blend
    // into their neighbours.
    FlattenOntoBlack(image);
    return QuantiseFrame(ScaleToFrame(image, fit), picture);
}

Status MakeImageMap(const std::string& imagePath, ImageFit fit, MapPicture& picture) {
    Expected<RgbaImage> image = ReadMapPicture(imagePath);
    if (!image.Ok()) {
        return image.Error();
    }
    return MakeMapOfPicture(std::move(*image), fit, picture);
}

}  // namespace glint
