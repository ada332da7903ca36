// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/GiflibEncoder.h"

#include <gif_lib.h>

#include <algorithm>

#include "engine/FrameCanvas.h"
#include "engine/Palette.h"

namespace glint::bench {
namespace {

// Writes and reads GIF files held entirely in memory, through giflib's user callbacks. On the
// encoding side this callback appends whatever giflib emits to the encoder's byte vector, from the
// header written in Open, through the rows of each EncodeFrame, to the trailer written in Close.
// DecodeFrames goes the other way, letting giflib pull bytes through a MemoryReader and copying
// out the decoded images. giflib keeps the address given as UserData, so the vector or reader must
// stay in place until its handle is closed.
int WriteToMemory(GifFileType* gif, const GifByteType* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + size);
    return size;
}

struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int size) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    // Near the end this hands out fewer bytes than asked for, down to 0. Position never passes the
    // size, so the subtraction cannot wrap.
    const size_t count =
        std::min(static_cast<size_t>(size), reader->bytes->size() - reader->position);
    std::copy_n(reader->bytes->data() + reader->position, count, buffer);
    reader->position += count;
    return static_cast<int>(count);
}

GifFileType* Handle(void* gif) {
    return static_cast<GifFileType*>(gif);
}

}  // namespace

GiflibEncoder::GiflibEncoder() : line(CanvasWidth) {
    Open();
}
GiflibEncoder::~GiflibEncoder() {
    // Closing writes the trailer into `bytes`, which still exists here because members are
    // destroyed after this body.
    Close();
}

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
    // Must come before the screen descriptor, because giflib writes the version header along with
    // it.
    EGifSetGifVersion(file, true);
    EGifPutScreenDesc(file, CanvasWidth, CanvasHeight, 8, 0, map);
    // giflib made its own copy of the map for the screen descriptor, so this one can go.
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

namespace glint::bench {

std::vector<std::vector<uint8_t>> DecodeFrames(const std::vector<uint8_t>& file) {
    std::vector<std::vector<uint8_t>> frames;
    MemoryReader reader{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr) {
        return frames;
    }
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            const GifByteType* raster = gif->SavedImages[i].RasterBits;
            frames.emplace_back(raster, raster + CanvasPixels);
        }
    }
    // Frees the saved images too, so the frames are copied out before it.
    DGifCloseFile(gif, &error);
    return frames;
}

}  // namespace glint::bench
