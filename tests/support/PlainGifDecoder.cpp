// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/PlainGifDecoder.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace glint::test {
namespace {

// Decodes a GIF with no library, in a single forward pass over its bytes. DecodeGifPlainly reads
// the screen header, then block after block until the trailer, through one Reader whose position
// the helpers share. Extensions fill a FrameControl that the next image takes over; image data is
// joined from its sub-blocks and expanded by the LZW decoder. Helpers throw on malformed data, and
// DecodeGifPlainly turns that into the result's error text.
constexpr int MaxCodes = 4096;
constexpr int MaxCodeWidth = 12;

// Keeps a reference to the bytes, so the vector must outlive it. Every read goes through Byte,
// whose bounds check therefore covers the others as well.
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
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // order of evaluation. 0x80 then 0x02 gives 640.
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

// The low three bits n stand for 2 << n colours of three bytes: n = 3 gives 16 colours, 48 bytes.
std::vector<uint8_t> ColourTable(Reader& reader, uint8_t packed) {
    return reader.Bytes(3u * (2u << (packed & 7)));
}

// The decoder's string table: each code's string as its prefix code, last symbol and first
// symbol; the colour codes stand for themselves.
struct StringTable {
    explicit StringTable(int colourCount) {
        for (int code = 0; code < colourCount; ++code) {
            suffix[code] = first[code] = static_cast<uint8_t>(code);
            // -1 ends the chain that Append follows.
            prefix[code] = -1;
        }
    }
    // Appends the string of `code` to `pixels`.
    void Append(int code, std::vector<uint8_t>& pixels) {
        string.clear();
        // Following prefixes yields the string from last symbol to first, hence the reversed
        // insert below.
        for (int c = code; c >= 0; c = prefix[c]) {
            string.push_back(suffix[c]);
        }
        pixels.insert(pixels.end(), string.rbegin(), string.rend());
    }

    std::array<int, MaxCodes> prefix{};
    std::array<uint8_t, MaxCodes> suffix{};
    // Saves walking the prefix chain whenever a new entry needs a string's first symbol.
    std::array<uint8_t, MaxCodes> first{};
    // Scratch space for Append, a member so its memory is reused between codes.
    std::vector<uint8_t> string;
};

// The `width` bits of `data` from bit `bit` on, least significant first; moves `bit` past them.
int ReadCode(const std::vector<uint8_t>& data, size_t& bit, int width) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) {
        // The caller makes sure that `width` bits remain. With width 3, the byte 0x2C yields 4 and
        // then 5.
        code |= (data[bit / 8] >> (bit % 8) & 1) << i;
    }
    return code;
}

// LZW image data: codes of growing width, least significant bit first.
std::vector<uint8_t> DecompressImage(int minimumCodeSize, const std::vector<uint8_t>& data,
                                     size_t pixelCount) {
    // A minimum code size of 2 gives colours 0 to 3, clear code 4, end code 5, first free code 6
    // and an initial width of 3 bits.
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    StringTable table(clearCode);
    int width = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    int previous = -1;
    size_t bit = 0;
    std::vector<uint8_t> pixels;
    // Stops when too few bits are left for a whole code, so data without an end code is accepted
    // if it holds enough pixels.
    while (bit + width <= data.size() * 8) {
        const int code = ReadCode(data, bit, width);
        if (code == clearCode) {
            width = minimumCodeSize + 1;
            // Old entries need no erasing: codes from nextCode on are refused or redefined before
            // use.
            nextCode = endCode + 1;
            previous = -1;
            continue;
        }
        if (code == endCode) {
            break;
        }
        // After a clear only colours have strings, so any other code has nothing to stand for.
        if (previous < 0 && code >= clearCode) {
            throw std::runtime_error("first code after a clear is not a colour");
        }
        // The first code after a clear has no predecessor to extend, so it adds no entry.
        if (previous >= 0) {
            // A code equal to nextCode is legal while the table has room: it names the entry about
            // to be made just below.
            if (code > nextCode || (code == nextCode && nextCode >= MaxCodes)) {
                throw std::runtime_error("code " + std::to_string(code) + " not yet defined");
            }
            // A full table stays as it is, and codes remain 12 bits wide until a clear.
            if (nextCode < MaxCodes) {
                table.prefix[nextCode] = previous;
                // The new string is the previous one plus the first symbol of the current one.
                // When the code is the new entry itself, that symbol is the previous string's
                // first: previous 1 and code 6 with nextCode 6 make entry 6 the string 1, 1.
                table.suffix[nextCode] =
                    code < nextCode ? table.first[code] : table.first[previous];
                table.first[nextCode] = table.first[previous];
                ++nextCode;
                // The next code read may already be nextCode, so the width grows as soon as that
                // needs another bit: at 8, from 3 to 4 bits.
                if (nextCode == 1 << width && width < MaxCodeWidth) {
                    ++width;
                }
            }
        }
        // Must follow the table update, since `code` may be the entry just added.
        table.Append(code, pixels);
        previous = code;
    }
    if (pixels.size() < pixelCount) {
        throw std::runtime_error("image data ends early");
    }
    // Drops pixels beyond the image's size.
    pixels.resize(pixelCount);
    return pixels;
}

// Codes may straddle sub-block boundaries, so the blocks are joined before any bits are read.
std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> out;
    for (const auto& block : blocks) {
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// What a Graphic Control Extension says of the image that follows it.
struct FrameControl {
    int delay = 0;
    int disposal = 0;
    int transparentIndex = -1;
};

// An extension block after its introducer: graphic control, comment or the loop count.
void ReadExtension(Reader& reader, FrameControl& control, DecodedGif& result) {
    const uint8_t label = reader.Byte();
    // Read whatever the label is, which moves the reader past extensions that are not used.
    const auto blocks = reader.SubBlocks();
    if (label == 0xF9 && !blocks.empty() && blocks[0].size() >= 4) {
        control.delay = blocks[0][1] | blocks[0][2] << 8;
        // Disposal is in bits 2 to 4 and the transparency flag in bit 0: a packed byte of 0x09
        // means disposal 2 with a transparent index.
        control.disposal = blocks[0][0] >> 2 & 0x07;
        control.transparentIndex = (blocks[0][0] & 0x01) != 0 ? blocks[0][3] : -1;
    } else if (label == 0xFE && !blocks.empty()) {
        result.comments.emplace_back(blocks[0].begin(), blocks[0].end());
    } else if (label == 0xFF && blocks.size() >= 2 && blocks[0].size() == 11 &&
               std::memcmp(blocks[0].data(), "NETSCAPE2.0", 11) == 0 && blocks[1].size() >= 3) {
        // Byte 0 is the sub-block's identifier; the count follows, low byte first.
        result.loopCount = blocks[1][1] | blocks[1][2] << 8;
    }
}

// An image after its separator: the Image Descriptor, any local colour table and the data.
DecodedFrame ReadImage(Reader& reader, const FrameControl& control) {
    DecodedFrame frame;
    frame.left = reader.Word();
    frame.top = reader.Word();
    const int width = reader.Word();
    const int height = reader.Word();
    const uint8_t packed = reader.Byte();
    if (packed & 0x80) {
        // The colours are not kept, but reading them brings the reader to the image data.
        ColourTable(reader, packed);
    }
    const int minimumCodeSize = reader.Byte();
    // The upper limit keeps colour codes within 0 to 255, so they fit the table's uint8_t symbols.
    if (minimumCodeSize < 2 || minimumCodeSize > 8) {
        throw std::runtime_error("bad LZW minimum code size");
    }
    frame.indices = DecompressImage(minimumCodeSize, Joined(reader.SubBlocks()),
                                    static_cast<size_t>(width) * height);
    frame.width = width;
    frame.height = height;
    frame.delay = control.delay;
    frame.disposal = control.disposal;
    frame.transparentIndex = control.transparentIndex;
    return frame;
}

// Header and Logical Screen Descriptor, with the global colour table.
void ReadScreen(Reader& reader, DecodedGif& result) {
    // Bytes throws on a shorter file, so the comparisons have six bytes to read.
    const auto signature = reader.Bytes(6);
    if (std::memcmp(signature.data(), "GIF89a", 6) != 0 &&
        std::memcmp(signature.data(), "GIF87a", 6) != 0) {
        throw std::runtime_error("not a GIF file");
    }
    result.width = reader.Word();
    result.height = reader.Word();
    const uint8_t packed = reader.Byte();
    reader.Byte();  // background colour index
    reader.Byte();  // pixel aspect ratio
    if (packed & 0x80) {
        result.palette = ColourTable(reader, packed);
    }
}

}  // namespace

DecodedGif DecodeGifPlainly(const std::vector<uint8_t>& bytes) {
    DecodedGif result;
    Reader reader(bytes);
    try {
        ReadScreen(reader, result);
        FrameControl control;
        for (;;) {
            // A file that stops without a trailer fails here with "unexpected end of data".
            const uint8_t introducer = reader.Byte();
            if (introducer == 0x3B) {  // Trailer
                break;
            }
            if (introducer == 0x21) {  // Extension
                ReadExtension(reader, control, result);
                continue;
            }
            if (introducer != 0x2C) {
                throw std::runtime_error("unknown block " + std::to_string(introducer));
            }
            result.frames.push_back(ReadImage(reader, control));
            control = FrameControl();  // it applies to the one image that follows it
        }
    } catch (const std::exception& failure) {
        result.error = failure.what();
        // Whatever was decoded before the failure stays in the result, with `ok` still false.
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace glint::test
