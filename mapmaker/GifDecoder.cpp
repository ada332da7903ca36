// SPDX-License-Identifier: GPL-3.0-or-later
// GIF through giflib, record by record: only the first image is decoded, onto the logical
// screen, so a long animation costs no more than its first frame.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

// Decodes a GIF held in memory into an RGBA picture the size of the logical screen. DecodeGif
// opens giflib on a MemoryReader and walks the records in file order: an extension may set the
// transparent index, and the first image goes to PaintImage, which ends the walk. The records
// share one read position, so each extension has to be read to its last block before the next
// record is asked for. Unreadable puts giflib's error codes into words.
constexpr int Channels = 4;
constexpr uint8_t Opaque = 255;

// Interlaced rows come in four passes: every 8th row from 0, every 8th from 4, every 4th
// from 2, every 2nd from 1.
struct Pass {
    int start;
    int step;
};
// Together the passes visit each row once: 10 rows arrive as 0, 8, then 4, then 2, 6, then 1, 3,
// 5, 7, 9.
constexpr Pass InterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr Pass SequentialPasses[] = {{0, 1}};

// The file is borrowed, not copied. `at` stays within its size, so the count of bytes left cannot
// wrap.
struct MemoryReader {
    const std::vector<uint8_t>* file;
    size_t at;
};

// A short count is how giflib learns of the end of the file: with 10 bytes left and 16 wanted, 10
// are copied and 10 returned. A negative request counts as 0.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const size_t count =
        std::min(static_cast<size_t>(std::max(wanted, 0)), reader->file->size() - reader->at);
    std::memcpy(out, reader->file->data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

std::string Unreadable(int code) {
    // The reader fails only at the end of the file.
    if (code == D_GIF_ERR_READ_FAILED) {
        return "ends before its last pixel";
    }
    const char* reason = GifErrorString(code);
    return "cannot be read as a GIF file (" +
           (reason != nullptr ? std::string(reason) : "error " + std::to_string(code)) + ")";
}

// Image Descriptor and its data: paints the image's opaque pixels onto the screen, clipped to
// it. Pixels of the transparent index stay transparent.
Status PaintImage(GifFileType* gif, int transparent, RgbaImage& screen) {
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr) {
        return Failure("has no colour table");
    }
    // An image without area is no failure; the screen just stays transparent.
    if (desc.Width == 0 || desc.Height == 0) {
        return {};
    }
    // The image may be larger than the screen, and its own size sets the line buffer and the
    // number of rows to decode, even where all of them are clipped.
    if (Status error = CheckPictureSize(desc.Width, desc.Height); !error.Ok()) {
        return error;
    }
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Rows and columns count within the image and are shifted by its offset: an image 10 wide at
    // left 5 on a screen 8 wide draws only its columns 0 to 2.
    const auto paintRow = [&](int row) {
        const int y = desc.Top + row;
        if (y < 0 || y >= screen.height) {
            return;
        }
        for (int column = 0; column < desc.Width; ++column) {
            const int x = desc.Left + column;
            const int index = line[column];
            if (x < 0 || x >= screen.width || index == transparent) {
                continue;
            }
            uint8_t* pixel = &screen.pixels[(static_cast<size_t>(y) * screen.width + x) * Channels];
            // An index past the end of the colour table leaves the pixel black, as the screen was
            // zeroed, but still opaque.
            if (index < colours->ColorCount) {
                pixel[0] = colours->Colors[index].Red;
                pixel[1] = colours->Colors[index].Green;
                pixel[2] = colours->Colors[index].Blue;
            }
            pixel[3] = Opaque;
        }
    };
    const std::span<const Pass> passes =
        desc.Interlace ? std::span<const Pass>(InterlacedPasses) : SequentialPasses;
    for (const Pass& pass : passes) {
        for (int row = pass.start; row < desc.Height; row += pass.step) {
            // Rows outside the screen are decoded too, because the rows form one compressed stream
            // and none can be skipped.
            if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) {
                return Failure(Unreadable(gif->Error));
            }
            paintRow(row);
        }
    }
    return {};
}

}  // namespace

Expected<RgbaImage> DecodeGif(const std::vector<uint8_t>& file) {
    RgbaImage image;
    // giflib keeps a pointer to the reader, so it is declared before the handle and outlives it.
    MemoryReader reader{&file, 0};
    int code = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &code));
    if (gif == nullptr) {
        return Failure(Unreadable(code));
    }
    // Logical Screen Descriptor
    if (Status error = CheckPictureSize(gif->SWidth, gif->SHeight); !error.Ok()) {
        return error;
    }
    // This value is -1, which no unsigned pixel index equals, so without a control extension each
    // pixel counts as opaque.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            return Failure(Unreadable(gif->Error));
        }
        if (record == TERMINATE_RECORD_TYPE) {
            return Failure("holds no image");
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int label = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &label, &block) == GIF_ERROR) {
                return Failure(Unreadable(gif->Error));
            }
            // Graphic Control Extension: the transparent index of the image after it.
            GraphicsControlBlock control;
            // The first byte of a block is its length and the data follows it, hence `block + 1`.
            if (label == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                transparent = control.TransparentColor;
            }
            // The remaining blocks are read until giflib gives null; otherwise the next record
            // type would be taken from the middle of this extension.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                    return Failure(Unreadable(gif->Error));
                }
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) {
            return Failure(Unreadable(D_GIF_ERR_WRONG_RECORD));
        }
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            return Failure(Unreadable(gif->Error));
        }
        image.width = gif->SWidth;
        image.height = gif->SHeight;
        // All zeros is transparent black, so parts of the screen that the image does not cover
        // keep alpha 0.
        image.pixels.assign(static_cast<size_t>(image.width) * image.height * Channels, 0);
        if (Status error = PaintImage(gif.get(), transparent, image); !error.Ok()) {
            return error;
        }
        return image;
    }
}

}  // namespace glint
