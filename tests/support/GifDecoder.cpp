// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/GifDecoder.h"

#include <gif_lib.h>

#include <cstring>

namespace glint::test {
namespace {

// Decodes a GIF held in memory through giflib and copies what tests look at into a DecodedGif.
// giflib pulls its input through ReadFromMemory, which advances the position in a MemoryReader;
// DGifSlurp then loads the whole file before anything is copied out. The reader and the bytes must
// outlive the giflib handle, and everything kept is copied before the handle is closed.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int size) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const size_t left = reader->bytes->size() - reader->position;
    // Near the end fewer bytes than asked for are returned, and giflib takes the short count as a
    // read error instead of running past the vector.
    const size_t count = static_cast<size_t>(size) < left ? static_cast<size_t>(size) : left;
    std::memcpy(buffer, reader->bytes->data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

}  // namespace

DecodedGif DecodeGif(const std::vector<uint8_t>& bytes) {
    DecodedGif result;
    MemoryReader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr) {
        result.error = GifErrorString(error);
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The error code lives in the handle, so it is read before closing frees it.
        result.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType colour = gif->SColorMap->Colors[i];
            result.palette.insert(result.palette.end(), {colour.Red, colour.Green, colour.Blue});
        }
    }
    // Comments are appended in the order met, while a later loop count replaces an earlier one.
    auto readBlocks = [&](const ExtensionBlock* blocks, int count) {
        for (int i = 0; i < count; ++i) {
            const ExtensionBlock& block = blocks[i];
            if (block.Function == COMMENT_EXT_FUNC_CODE) {
                result.comments.emplace_back(reinterpret_cast<const char*>(block.Bytes),
                                             static_cast<size_t>(block.ByteCount));
            } else if (block.Function == APPLICATION_EXT_FUNC_CODE && i + 1 < count &&
                       block.ByteCount == 11 && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                // giflib stores the sub-block after the application name as the next block. Its
                // byte 0 is an identifier and bytes 1 and 2 are the count, low byte first: 0x2C,
                // 0x01 gives 300.
                const ExtensionBlock& data = blocks[i + 1];
                result.loopCount = data.Bytes[1] | data.Bytes[2] << 8;
            }
        }
    };
    // These are the extensions after the last image, so their comments come before those attached
    // to images.
    readBlocks(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        const size_t pixels = static_cast<size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
        frame.indices.assign(image.RasterBits, image.RasterBits + pixels);
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        GraphicsControlBlock control{};
        // An image without a graphic control extension fails here and keeps the defaults: delay 0,
        // disposal 0, no transparent index.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparentIndex = control.TransparentColor;
        }
        readBlocks(image.ExtensionBlocks, image.ExtensionBlockCount);
        result.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    result.ok = true;
    return result;
}

}  // namespace glint::test
