// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PlainGifDecoder.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace glint::test {
namespace {

constexpr int MaxCodes = 4096;
constexpr int MaxCodeWidth = 12;

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& gif) : bytes(gif) {}

    uint8_t Byte() {
        if (position >= bytes.size()) {
            throw std::runtime_error("unexpected end of data");
        }
        return bytes[position++];
    }
    int Word() {
        const int low = Byte();
        return low | Byte() << 8;
    }
    std::vector<uint8_t> Bytes(size_t count) {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < count; ++i) {
            out.push_back(Byte());
        }
        return out;
    }
    // Data sub-blocks up to the block terminator, each as it was stored.
    std::vector<std::vector<uint8_t>> SubBlocks() {
        std::vector<std::vector<uint8_t>> blocks;
        for (uint8_t size = Byte(); size != 0; size = Byte()) {
            blocks.push_back(Bytes(size));
        }
        return blocks;
    }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
};

std::vector<uint8_t> ColourTable(Reader& reader, uint8_t packed) {
    return reader.Bytes(3u * (2u << (packed & 7)));
}

// LZW image data: codes of growing width, least significant bit first.
std::vector<uint8_t> DecompressImage(int minimumCodeSize, const std::vector<uint8_t>& data,
                                     size_t pixelCount) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    std::array<int, MaxCodes> prefix{};
    std::array<uint8_t, MaxCodes> suffix{};
    std::array<uint8_t, MaxCodes> first{};
    for (int code = 0; code < clearCode; ++code) {
        suffix[code] = first[code] = static_cast<uint8_t>(code);
        prefix[code] = -1;
    }
    int width = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    int previous = -1;
    size_t bit = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> string;

    auto emit = [&](int code) {
        string.clear();
        for (int c = code; c >= 0; c = prefix[c]) {
            string.push_back(suffix[c]);
        }
        pixels.insert(pixels.end(), string.rbegin(), string.rend());
    };
    while (bit + width <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            code |= (data[bit / 8] >> (bit % 8) & 1) << i;
        }
        if (code == clearCode) {
            width = minimumCodeSize + 1;
            nextCode = endCode + 1;
            previous = -1;
            continue;
        }
        if (code == endCode) {
            break;
        }
        if (previous < 0) {
            if (code >= clearCode) {
                throw std::runtime_error("first code after a clear is not a colour");
            }
            emit(code);
        } else {
            if (code > nextCode || (code == nextCode && nextCode >= MaxCodes)) {
                throw std::runtime_error("code " + std::to_string(code) + " not yet defined");
            }
            const uint8_t head = code < nextCode ? first[code] : first[previous];
            if (nextCode < MaxCodes) {
                prefix[nextCode] = previous;
                suffix[nextCode] = head;
                first[nextCode] = first[previous];
                ++nextCode;
                if (nextCode == 1 << width && width < MaxCodeWidth) {
                    ++width;
                }
            }
            emit(code);
        }
        previous = code;
    }
    if (pixels.size() < pixelCount) {
        throw std::runtime_error("image data ends early");
    }
    pixels.resize(pixelCount);
    return pixels;
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> out;
    for (const auto& block : blocks) {
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

}  // namespace

DecodedGif DecodeGifPlainly(const std::vector<uint8_t>& bytes) {
    DecodedGif result;
    Reader reader(bytes);
    try {
        // Header
        const auto signature = reader.Bytes(6);
        if (std::memcmp(signature.data(), "GIF89a", 6) != 0 &&
            std::memcmp(signature.data(), "GIF87a", 6) != 0) {
            throw std::runtime_error("not a GIF file");
        }
        // Logical Screen Descriptor
        result.width = reader.Word();
        result.height = reader.Word();
        const uint8_t packed = reader.Byte();
        reader.Byte();  // background colour index
        reader.Byte();  // pixel aspect ratio
        if (packed & 0x80) {
            result.palette = ColourTable(reader, packed);
        }
        int pendingDelay = 0;
        int pendingDisposal = 0;
        int pendingTransparent = -1;
        for (;;) {
            const uint8_t introducer = reader.Byte();
            if (introducer == 0x3B) {  // Trailer
                break;
            }
            if (introducer == 0x21) {  // Extension
                const uint8_t label = reader.Byte();
                const auto blocks = reader.SubBlocks();
                if (label == 0xF9 && !blocks.empty() && blocks[0].size() >= 4) {
                    pendingDelay = blocks[0][1] | blocks[0][2] << 8;
                    pendingDisposal = blocks[0][0] >> 2 & 0x07;
                    pendingTransparent = (blocks[0][0] & 0x01) != 0 ? blocks[0][3] : -1;
                } else if (label == 0xFE && !blocks.empty()) {
                    result.comments.emplace_back(blocks[0].begin(), blocks[0].end());
                } else if (label == 0xFF && blocks.size() >= 2 && blocks[0].size() == 11 &&
                           std::memcmp(blocks[0].data(), "NETSCAPE2.0", 11) == 0 &&
                           blocks[1].size() >= 3) {
                    result.loopCount = blocks[1][1] | blocks[1][2] << 8;
                }
                continue;
            }
            if (introducer != 0x2C) {
                throw std::runtime_error("unknown block " + std::to_string(introducer));
            }
            // Image Descriptor
            DecodedFrame frame;
            frame.left = reader.Word();
            frame.top = reader.Word();
            const int width = reader.Word();
            const int height = reader.Word();
            const uint8_t imagePacked = reader.Byte();
            if (imagePacked & 0x80) {
                ColourTable(reader, imagePacked);
            }
            const int minimumCodeSize = reader.Byte();
            if (minimumCodeSize < 2 || minimumCodeSize > 8) {
                throw std::runtime_error("bad LZW minimum code size");
            }
            frame.indices = DecompressImage(minimumCodeSize, Joined(reader.SubBlocks()),
                                            static_cast<size_t>(width) * height);
            frame.width = width;
            frame.height = height;
            frame.delay = pendingDelay;
            frame.disposal = pendingDisposal;
            frame.transparentIndex = pendingTransparent;
            pendingDelay = 0;
            pendingDisposal = 0;
            pendingTransparent = -1;
            result.frames.push_back(std::move(frame));
        }
    } catch (const std::exception& failure) {
        result.error = failure.what();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace glint::test
