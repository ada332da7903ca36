// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PictureFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "io/InputFile.h"
#include "mapmaker/PictureCodec.h"

namespace glint {
namespace {

namespace fs = std::filesystem;

constexpr size_t ReadBlock = 1 << 16;
constexpr int64_t BytesPerMegabyte = 1'000'000;
constexpr int64_t PixelsPerMillion = 1'000'000;

std::string TooLarge() {
    return "is larger than " + std::to_string(MaxPictureFileBytes / BytesPerMegabyte) +
           " MB, too large for a picture to make a map of";
}

// Completes the fragments that the checks and decoders return: "does not exist" for a.png becomes
// "The picture a.png does not exist."
std::string Sentence(const std::string& path, const std::string& rest) {
    return "The picture " + path + " " + rest + ".";
}

// What cannot be a picture, told by its kind and size before a byte is read: a named pipe
// would block, a device may never end.
Status CheckFile(const std::string& path) {
    // Going through char8_t makes the library take the path as UTF-8, whatever the system's narrow
    // encoding.
    const fs::path name(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    // Comes before the test of `error`, which may be set for a missing file too and would give the
    // vaguer message.
    if (status.type() == fs::file_type::not_found) {
        return Failure("does not exist");
    }
    if (error) {
        return Failure("could not be opened (" + error.message() + ")");
    }
    if (fs::is_directory(status)) {
        return Failure("is a folder, not a picture file");
    }
    if (!fs::is_regular_file(status)) {
        return Failure("is not a regular file (it is a named pipe, a device or the like)");
    }
    const uintmax_t size = fs::file_size(name, error);
    // On an error file_size returns the largest uintmax_t, which would pass for a huge file. A
    // size that cannot be told is let through, as ReadPictureFile applies the cap again.
    if (!error && size > MaxPictureFileBytes) {
        return Failure(TooLarge());
    }
    return {};
}

// Reads the whole file, but never more than the cap: the file may have grown since it was
// checked.
Status ReadPictureFile(const std::string& path, std::vector<uint8_t>& file) {
    const InputFile input = OpenRegularFile(path);
    if (input == nullptr) {
        return Failure("could not be opened (" + std::string(std::strerror(errno)) + ")");
    }
    file.clear();
    // Goes on while the size is at or below the cap, so an oversized file ends just above it and
    // can be told from one of exactly 200,000,000 bytes. With blocks of 65,536 bytes that is at
    // most 3,052 blocks, or 200,015,872 bytes.
    while (file.size() <= MaxPictureFileBytes) {
        const size_t start = file.size();
        file.resize(start + ReadBlock);
        const size_t got = std::fread(file.data() + start, 1, ReadBlock, input.get());
        file.resize(start + got);
        if (got < ReadBlock) {
            break;
        }
    }
    // A short read means either the end of the file or an error; only ferror tells them apart.
    if (std::ferror(input.get()) != 0) {
        return Failure("could not be read (" + std::string(std::strerror(errno)) + ")");
    }
    if (file.size() > MaxPictureFileBytes) {
        return Failure(TooLarge());
    }
    return {};
}

}  // namespace

Status CheckPictureSize(int64_t width, int64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    // Must come before the product below: -5 x -5 would give 25 and pass. Of the sizes above 0,
    // 8000 x 5000 is exactly the limit and passes, while 8000 x 5001 is refused.
    if (width <= 0 || height <= 0) {
        return Failure("has no pixels (its size is " + size + ")");
    }
    // The sides are checked first, so that their product cannot overflow.
    if (width > MaxPicturePixels || height > MaxPicturePixels ||
        width * height > MaxPicturePixels) {
        return Failure("is " + size + " pixels, more than the " +
                       std::to_string(MaxPicturePixels / PixelsPerMillion) +
                       " million pixels a picture may have");
    }
    return {};
}

Expected<RgbaImage> DecodePicture(const std::string& path) {
    std::vector<uint8_t> file;
    Status status = CheckFile(path);
    // The file is opened only once its kind and size have passed; either step's failure is worded
    // in the one place below.
    if (status.Ok()) {
        status = ReadPictureFile(path, file);
    }
    if (!status.Ok()) {
        return Failure(Sentence(path, status.Message()));
    }
    // Without this an empty file would match no signature and be reported as an unknown format.
    if (file.empty()) {
        return Failure(Sentence(path, "is empty"));
    }
    Expected<RgbaImage> image = DecodePictureBytes(file);
    if (!image.Ok()) {
        return Failure(Sentence(path, image.Message()));
    }
    return image;
}

}  // namespace glint
