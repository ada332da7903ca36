#include "bench/support/GiflibEncoder.h"

#include <gif_lib.h>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint::bench {
namespace {

int WriteToMemory(GifFileType* gif, const GifByteType* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + size);
    return size;
}

GifFileType* Handle(void* gif) { return static_cast<GifFileType*>(gif); }

}  // namespace

GiflibEncoder::GiflibEncoder() : line(CanvasWidth) { Open(); }
GiflibEncoder::~GiflibEncoder() { Close(); }

void GiflibEncoder::Open() {
    bytes.clear();
    bytes.reserve(64 << 20);
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, WriteToMemory, &error);
    GifColorType colours[PaletteEntries];
    for (int i = 0; i < PaletteEntries; ++i) {
        colours[i] = {DefaultPalette[i * 3], DefaultPalette[i * 3 + 1], DefaultPalette[i * 3 + 2]};
    }
    ColorMapObject* map = GifMakeMapObject(PaletteEntries, colours);
    EGifSetGifVersion(file, true);
    EGifPutScreenDesc(file, CanvasWidth, CanvasHeight, 8, 0, map);
    GifFreeMapObject(map);
    gif = file;
}

void GiflibEncoder::Close() {
    if (gif != nullptr) {
        int error = 0;
        EGifCloseFile(Handle(gif), &error);
        gif = nullptr;
    }
}

void GiflibEncoder::Restart() {
    Close();
    Open();
}

bool GiflibEncoder::EncodeFrame(const uint8_t* indices) {
    GifFileType* file = Handle(gif);
    if (EGifPutImageDesc(file, 0, 0, CanvasWidth, CanvasHeight, false, nullptr) != GIF_OK) {
        return false;
    }
    for (int y = 0; y < CanvasHeight; ++y) {
        // giflib takes a non-const line.
        std::copy(indices + y * CanvasWidth, indices + (y + 1) * CanvasWidth, line.begin());
        if (EGifPutLine(file, line.data(), CanvasWidth) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace glint::bench
