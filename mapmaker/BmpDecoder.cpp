// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <bit>

#include "drawing/BmpLayout.h"
#include "io/LittleEndian.h"
#include "mapmaker/PictureFormats.h"

namespace glint {
namespace {

using namespace bmp;

constexpr uint32_t SizeFieldsEnd = 16;        // a header this long holds size and bit count
constexpr uint32_t CompressionFieldEnd = 20;  // and this long the compression too
constexpr char CutShort[] = "ends before its last pixel";

// biCompression
constexpr uint32_t Uncompressed = 0;
constexpr uint32_t Rle8 = 1;
constexpr uint32_t Rle4 = 2;
constexpr uint32_t BitFields = 3;
constexpr uint32_t AlphaBitFields = 6;

// A field of 1 to 4 bytes; bytes past the end of the file read as 0.
uint32_t Read(const std::vector<uint8_t>& file, size_t at, int bytes) {
    uint8_t field[4] = {};
    for (size_t i = 0; i < static_cast<size_t>(bytes) && at + i < file.size(); ++i) {
        field[i] = file[at + i];
    }
    return ReadLittleEndian(field, static_cast<size_t>(bytes));
}

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    uint32_t compression = Uncompressed;
    size_t pixelOffset = 0;
    std::array<uint32_t, 4> masks{};              // red, green, blue, alpha
    std::vector<std::array<uint8_t, 3>> palette;  // red, green, blue
};

// The size fields of the OS/2 1.x header or of any Windows version's.
Status ReadSize(const std::vector<uint8_t>& file, uint32_t infoSize, Header& header) {
    int64_t height = 0;
    if (infoSize == CoreHeaderSize) {
        header.width = static_cast<int>(Read(file, CoreWidthOffset, 2));
        height = static_cast<int16_t>(Read(file, CoreHeightOffset, 2));
        header.bitsPerPixel = static_cast<int>(Read(file, CoreBitCountOffset, 2));
    } else if (infoSize >= SizeFieldsEnd) {
        header.width = static_cast<int32_t>(Read(file, WidthOffset, 4));
        height = static_cast<int32_t>(Read(file, HeightOffset, 4));
        header.bitsPerPixel = static_cast<int>(Read(file, BitCountOffset, 2));
        header.compression =
            infoSize >= CompressionFieldEnd ? Read(file, CompressionOffset, 4) : Uncompressed;
    } else {
        return Failure("has an unknown bitmap header");
    }
    // A negative height marks a top-down bitmap; -2147483648 has no positive int.
    header.topDown = height < 0;
    const int64_t rows = header.topDown ? -height : height;
    if (Status error = CheckPictureSize(header.width, rows); !error.Ok()) {
        return error;
    }
    header.height = static_cast<int>(rows);
    return {};
}

// The channel masks: stored ones with bit fields, else the defaults of the pixel size.
// Returns where the colour table starts.
size_t ReadMasks(const std::vector<uint8_t>& file, uint32_t infoSize, Header& header) {
    size_t tableAt = FileHeaderSize + infoSize;
    if (header.compression == BitFields || header.compression == AlphaBitFields) {
        // Version 1 headers keep the masks after the header, later ones inside it.
        const size_t masksAt = FileHeaderSize + InfoHeaderSize;
        const int count = header.compression == AlphaBitFields ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            header.masks[i] = Read(file, masksAt + 4 * i, 4);
        }
        if (infoSize == InfoHeaderSize) {
            tableAt += 4 * count;
        }
    } else if (header.bitsPerPixel == 16) {
        header.masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
        header.masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }
    return tableAt;
}

bool IsSupportedKind(const Header& header) {
    const bool fields = header.compression == BitFields || header.compression == AlphaBitFields;
    const int bits = header.bitsPerPixel;
    return (header.compression == Uncompressed &&
            (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
           (header.compression == Rle8 && bits == 8) || (header.compression == Rle4 && bits == 4) ||
           (fields && (bits == 16 || bits == 32));
}

// The colour table: RGBTRIPLE entries after an OS/2 1.x header, RGBQUAD after the others.
void ReadPalette(const std::vector<uint8_t>& file, uint32_t infoSize, size_t tableAt,
                 Header& header) {
    const int bits = header.bitsPerPixel;
    const uint32_t used = infoSize >= InfoHeaderSize ? Read(file, ColoursUsedOffset, 4) : 0;
    const uint32_t count = used == 0 || used > (1u << bits) ? 1u << bits : used;
    const size_t entrySize = infoSize == CoreHeaderSize ? 3 : 4;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = tableAt + i * entrySize;
        header.palette.push_back({static_cast<uint8_t>(Read(file, at + 2, 1)),
                                  static_cast<uint8_t>(Read(file, at + 1, 1)),
                                  static_cast<uint8_t>(Read(file, at, 1))});
    }
}

Status ReadHeader(const std::vector<uint8_t>& file, Header& header) {
    if (file.size() < FileHeaderSize + CoreHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return Failure("is not a bitmap file");
    }
    header.pixelOffset = Read(file, PixelOffsetOffset, 4);
    const uint32_t infoSize = Read(file, InfoSizeOffset, 4);
    if (Status error = ReadSize(file, infoSize, header); !error.Ok()) {
        return error;
    }
    const size_t tableAt = ReadMasks(file, infoSize, header);
    if (!IsSupportedKind(header)) {
        return Failure("uses a kind of bitmap that is not supported (" +
                       std::to_string(header.bitsPerPixel) + " bits per pixel, compression " +
                       std::to_string(header.compression) + ")");
    }
    const bool rle = header.compression == Rle8 || header.compression == Rle4;
    if (rle && header.topDown) {
        return Failure("is a top-down compressed bitmap, which is not allowed");
    }
    if (header.bitsPerPixel <= 8) {
        ReadPalette(file, infoSize, tableAt, header);
    }
    return {};
}

uint8_t Channel(uint32_t value, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const uint64_t top = mask >> shift;
    return static_cast<uint8_t>(((value & mask) >> shift) * uint64_t{255} / top);
}

void PutIndex(const Header& header, int x, int row, uint32_t index, RgbaImage& image) {
    uint8_t* out = &image.pixels[(static_cast<size_t>(row) * image.width + x) * 4];
    if (index < header.palette.size()) {
        out[0] = header.palette[index][0];
        out[1] = header.palette[index][1];
        out[2] = header.palette[index][2];
    }
    out[3] = 255;
}

// The image row of stored row `stored` (0 = first in the file).
int ImageRow(const Header& header, int stored) {
    return header.topDown ? stored : header.height - 1 - stored;
}

size_t RowStride(const Header& header) {
    return (static_cast<size_t>(header.width) * header.bitsPerPixel + 31) / 32 * 4;
}

// Uncompressed rows must all be in the file; the last one may lack its padding.
bool HoldsEveryRow(const std::vector<uint8_t>& file, const Header& header) {
    const size_t lastRowBytes = (static_cast<size_t>(header.width) * header.bitsPerPixel + 7) / 8;
    return header.pixelOffset <= file.size() &&
           file.size() - header.pixelOffset >=
               RowStride(header) * (header.height - 1) + lastRowBytes;
}

void DecodeRows(const std::vector<uint8_t>& file, const Header& header, RgbaImage& image) {
    const int bits = header.bitsPerPixel;
    const size_t stride = RowStride(header);
    for (int stored = 0; stored < header.height; ++stored) {
        const size_t rowAt = header.pixelOffset + stored * stride;
        const int row = ImageRow(header, stored);
        for (int x = 0; x < header.width; ++x) {
            if (bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * bits;
                const uint32_t byte = Read(file, rowAt + bit / 8, 1);
                const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                PutIndex(header, x, row, index, image);
                continue;
            }
            const uint32_t value = Read(file, rowAt + static_cast<size_t>(x) * bits / 8, bits / 8);
            uint8_t* out = &image.pixels[(static_cast<size_t>(row) * image.width + x) * 4];
            out[0] = Channel(value, header.masks[0]);
            out[1] = Channel(value, header.masks[1]);
            out[2] = Channel(value, header.masks[2]);
            out[3] = 255;
        }
    }
}

// Run-length data: runs of one index (two alternating ones in RLE4), literal stretches
// padded to 16 bits, and escapes for the end of a line, of the bitmap and for jumps. Pixels
// that a jump skips stay black; data that ends before the end-of-bitmap escape and before the
// last row is refused.
Status DecodeRunLengths(const std::vector<uint8_t>& file, const Header& header, RgbaImage& image) {
    const bool four = header.compression == Rle4;
    size_t at = header.pixelOffset;
    int x = 0;
    int stored = 0;
    // Columns past the right edge draw nothing; x stops there so it cannot overflow.
    const auto put = [&](uint32_t index) {
        if (x < header.width && stored < header.height) {
            PutIndex(header, x, ImageRow(header, stored), index, image);
            ++x;
        }
    };
    while (stored < header.height) {
        if (at > file.size() || file.size() - at < 2) {
            return Failure(CutShort);
        }
        const uint32_t count = file[at];
        const uint32_t value = file[at + 1];
        at += 2;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
        } else if (value == 0) {
            x = 0;
            ++stored;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (file.size() - at < 2) {
                return Failure(CutShort);
            }
            x = std::min(header.width, x + file[at]);
            stored += file[at + 1];
            at += 2;
        } else {
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (file.size() - at < bytes) {
                return Failure(CutShort);
            }
            for (uint32_t i = 0; i < value; ++i) {
                const uint32_t byte = file[at + (four ? i / 2 : i)];
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += (bytes + 1) / 2 * 2;
        }
    }
    return {};
}

}  // namespace

Expected<RgbaImage> DecodeBmp(const std::vector<uint8_t>& file) {
    RgbaImage image;
    Header header;
    if (Status error = ReadHeader(file, header); !error.Ok()) {
        return error;
    }
    const bool runLengths = header.compression == Rle8 || header.compression == Rle4;
    if (!runLengths && !HoldsEveryRow(file, header)) {
        return Failure(CutShort);
    }
    image.width = header.width;
    image.height = header.height;
    image.pixels.assign(static_cast<size_t>(header.width) * header.height * 4, 0);
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    if (runLengths) {
        if (Status error = DecodeRunLengths(file, header, image); !error.Ok()) {
            return error;
        }
        return image;
    }
    DecodeRows(file, header, image);
    return image;
}

}  // namespace glint
