// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg(-turbo). Its errors leave the library by longjmp, so the steps that can
// fail run in one function that holds no object with a destructor.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

// Far more scans than any encoder writes; each one may pass over the whole picture again.
constexpr int MaxScans = 500;
// Enough for the coefficients of a progressive picture of the largest size taken.
constexpr long MaxDecoderMemory = 512L * 1024 * 1024;
constexpr int Channels = 4;

// What libjpeg calls back into: its error manager first, so that libjpeg's pointer to it is one
// to the whole trap.
struct ErrorTrap {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Escape(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Whether a warning of libjpeg's tells of data that is corrupt or missing: it would go on and
// paint the rest of the picture grey, or the scans it lacks as they were (a progressive
// picture's detail and colours).
bool IsDataWarning(int code) {
    switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_BOGUS_PROGRESSION:
            return true;
        default:
            return false;
    }
}

// Warnings are not shown; one of corrupt or missing data is an error, like data that ends.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && IsDataWarning(info->err->msg_code)) {
        Escape(info);
    }
}

void Silence(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
        std::snprintf(trap->message, sizeof trap->message, "more than %d scans", MaxScans);
        std::longjmp(trap->jump, 1);
    }
}

// CMYK as Adobe writes it (inverted) or plain, to RGB.
void ConvertCmyk(bool inverted, RgbaImage& image) {
    for (size_t i = 0; i < image.pixels.size(); i += Channels) {
        uint8_t* pixel = &image.pixels[i];
        const unsigned black = inverted ? pixel[3] : 255u - pixel[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? pixel[c] : 255u - pixel[c];
            pixel[c] = static_cast<uint8_t>(ink * black / 255);
        }
        pixel[3] = 255;
    }
}

// False when libjpeg gave up (the reason in the trap), or with `sizeError` failed when the header
// states a size that is not taken. A file must reach its end marker: one that ends before could
// lack the last scans of a progressive picture.
bool RunDecoder(jpeg_decompress_struct& info, ErrorTrap& trap, const std::vector<uint8_t>& file,
                Status& sizeError, RgbaImage& image) {
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &trap.progress;
    info.mem->max_memory_to_use = MaxDecoderMemory;
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    sizeError = CheckPictureSize(info.image_width, info.image_height);
    if (!sizeError.Ok()) {
        return true;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    const size_t rowBytes = static_cast<size_t>(image.width) * Channels;
    image.pixels.assign(rowBytes * image.height, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &image.pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    if (cmyk) {
        ConvertCmyk(info.saw_Adobe_marker != 0, image);
    }
    return true;
}

}  // namespace

Expected<RgbaImage> DecodeJpeg(const std::vector<uint8_t>& file) {
    RgbaImage image;
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    ErrorTrap trap;
    std::memset(&trap, 0, sizeof trap);
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = Escape;
    trap.manager.emit_message = OnMessage;
    trap.manager.output_message = Silence;
    trap.progress.progress_monitor = OnProgress;
    Status sizeError;
    const bool decoded = RunDecoder(info, trap, file, sizeError, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return Failure("cannot be read as a JPEG file (" + std::string(trap.message) + ")");
    }
    if (!sizeError.Ok()) {
        return sizeError;
    }
    return image;
}

}  // namespace glint
