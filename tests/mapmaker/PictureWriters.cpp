// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/mapmaker/PictureWriters.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace glint::test {
namespace {

// Encodes raw samples as PNG, JPEG and GIF files in memory and returns each as a string of bytes,
// for tests that decode pictures. PngFile and GifFile report a library failure through EXPECT and
// carry on, while JpegFile uses libjpeg's standard handler, which ends the process on a fatal
// error. Sample buffers are read without a length check, so they must hold the full width x height
// pixels, in rows from the top.
constexpr int JpegQuality = 100;

// giflib calls this for each piece of output, with the string given to EGifOpen in UserData.
// Returning less than count would count as a failed write.
int AppendGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

// The rows of an image in the order a GIF stores them.
std::vector<int> StoredRows(int height, bool interlaced) {
    // Interlaced rows come in four passes: for a height of 9 they are 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7. A pass that starts beyond a small image adds nothing.
    std::vector<int> rows;
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
        for (int y = interlaced ? starts[pass] : 0; y < height; y += interlaced ? steps[pass] : 1) {
            rows.push_back(y);
        }
    }
    return rows;
}

}  // namespace

std::string PngFile(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image png;
    // libpng requires the structure to be zeroed before its version and the other fields are set.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This first call only computes the encoded size, which the second needs for its buffer. The
    // macro takes the structure itself, not its address.
    EXPECT_NE(png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr), 0);
    std::string file(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&png, file.data(), &size, 0, rgba.data(), 0, nullptr), 0)
        << png.message;
    file.resize(size);
    return file;
}

std::string JpegFile(int width, int height, int components, const std::vector<uint8_t>& samples,
                     JpegScans scans) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates and grows its own, which the caller then has to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the file's colour space and components
    // from it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegQuality, TRUE);
    // Full colour resolution: subsampled colour would blur across the edges of flat areas.
    for (int c = 0; c < info.num_components; ++c) {
        // Set after jpeg_set_defaults, which would otherwise overwrite the factors with its own.
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (scans == JpegScans::Progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(
            &samples[static_cast<size_t>(info.next_scanline) * width * components]);
        // Each call advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last data and stores the final buffer and size, so neither may be read earlier.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

std::string GifFile(int screenWidth, int screenHeight,
                    const std::vector<std::array<uint8_t, 3>>& colours,
                    const std::vector<GifImage>& images) {
    std::string file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, AppendGifBytes, &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    // Selects GIF89a, which the transparency extension needs; the screen descriptor writes the
    // header, so this has to come first.
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> table;
    for (const auto& colour : colours) {
        table.push_back({colour[0], colour[1], colour[2]});
    }
    // giflib makes a map only for a power of two of colours and returns null for, say, three.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    EXPECT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map), GIF_OK);
    for (const GifImage& image : images) {
        // The control block applies to the next image, so it goes before that image's descriptor;
        // a negative index means no transparency.
        if (image.transparentIndex >= 0) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSAL_UNSPECIFIED;
            control.TransparentColor = image.transparentIndex;
            GifByteType extension[4];
            const size_t length = EGifGCBToExtension(&control, extension);
            EXPECT_EQ(
                EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
                GIF_OK);
        }
        EXPECT_EQ(EGifPutImageDesc(gif, image.left, image.top, image.width, image.height,
                                   image.interlaced, nullptr),
                  GIF_OK);
        // giflib only marks the image as interlaced; putting the rows in stored order is left to
        // the caller.
        for (const int y : StoredRows(image.height, image.interlaced)) {
            // The indices are in display order, so row 4 of an image 2 wide is elements 8 and 9.
            // The copy is there because EGifPutLine takes a non-const pointer.
            std::vector<GifPixelType> line(image.indices.begin() + y * image.width,
                                           image.indices.begin() + (y + 1) * image.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), image.width), GIF_OK);
        }
    }
    // Closing writes the trailer and frees gif, so the string is complete only now.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK) << GifErrorString(error);
    // The screen descriptor took its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return file;
}

}  // namespace glint::test
