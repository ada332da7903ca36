// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PictureFiles.h"

namespace glint::test {
namespace {

void PutLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

void PutBig(std::string& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFF;
}

// Length, type, data, CRC of type and data.
void PutChunk(std::string& out, const std::string& type, const std::string& data) {
    PutBig(out, static_cast<uint32_t>(data.size()));
    out += type + data;
    PutBig(out, Crc32(type + data));
}

}  // namespace

std::string BmpFile(int32_t width, int32_t height, size_t pixelBytes) {
    std::string file = "BM";
    // BITMAPFILEHEADER: file size, two reserved words, pixel offset
    PutLittle(file, static_cast<uint32_t>(54 + pixelBytes), 4);
    PutLittle(file, 0, 4);
    PutLittle(file, 54, 4);
    // BITMAPINFOHEADER: size, width, height, planes, bits per pixel, compression (BI_RGB),
    // image size, pixels per metre across and down, colours used and important
    PutLittle(file, 40, 4);
    PutLittle(file, static_cast<uint32_t>(width), 4);
    PutLittle(file, static_cast<uint32_t>(height), 4);
    PutLittle(file, 1, 2);
    PutLittle(file, 24, 2);
    PutLittle(file, 0, 4);
    PutLittle(file, static_cast<uint32_t>(pixelBytes), 4);
    PutLittle(file, 2835, 4);
    PutLittle(file, 2835, 4);
    PutLittle(file, 0, 4);
    PutLittle(file, 0, 4);
    return file + std::string(pixelBytes, '\0');
}

std::string GifWithScreen(uint16_t width, uint16_t height) {
    std::string file = "GIF89a";
    // Logical Screen Descriptor: width, height; packed field 0x80 = a global colour table of
    // 2 entries; background colour index; pixel aspect ratio
    PutLittle(file, width, 2);
    PutLittle(file, height, 2);
    file += std::string("\x80\x00\x00", 3);
    // Global Color Table: black, white
    file += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    // Image Descriptor: separator, left, top, width 0, height 0, packed field (no local table)
    file += ',';
    PutLittle(file, 0, 2);
    PutLittle(file, 0, 2);
    PutLittle(file, 0, 2);
    PutLittle(file, 0, 2);
    file += '\0';
    // Table Based Image Data: LZW minimum code size 2; one sub-block of one byte holding the
    // 3-bit codes clear (4) and end of information (5), lowest bits first: 100, 101 -> 0x2C;
    // block terminator
    file += std::string("\x02\x01\x2C\x00", 4);
    // Trailer
    return file + ';';
}

std::string PngWithSize(uint32_t width, uint32_t height) {
    std::string file = "\x89PNG\r\n\x1A\n";
    // IHDR: width, height, bit depth 8, colour type 2 (RGB), compression, filter, interlace
    std::string header;
    PutBig(header, width);
    PutBig(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    PutChunk(file, "IHDR", header);
    // IDAT: a zlib header (deflate, 32K window) and one empty stored block, not its checksum
    PutChunk(file, "IDAT", std::string("\x78\x01\x01\x00\x00\xFF\xFF", 7));
    PutChunk(file, "IEND", "");
    return file;
}

}  // namespace glint::test
