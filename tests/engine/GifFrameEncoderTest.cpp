// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GifFrameEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/Palette.h"
#include "tests/support/CanvasFrames.h"
#include "tests/support/GifDecoder.h"
#include "tests/support/MemorySink.h"
#include "tests/support/ReferenceEncoder.h"

namespace glint {
namespace {

constexpr size_t FrameHeaderSize = 19;  // control extension, descriptor, minimum code size

std::vector<uint8_t> Encode(const FrameCanvas& canvas, int delay = 100) {
    GifFrameEncoder encoder;
    MemorySink sink;
    test::EncodeCanvas(encoder, canvas, delay, sink);
    return sink.bytes;
}

test::DecodedGif DecodeFrame(const std::vector<uint8_t>& frame) {
    return test::DecodeBareFrames(frame);
}

std::vector<uint8_t> ExpectedIndices(const FrameCanvas& canvas) {
    std::vector<uint8_t> indices(CanvasPixels);
    for (int y = 0; y < CanvasHeight; ++y) {
        for (int x = 0; x < CanvasWidth; ++x) {
            indices[y * CanvasWidth + x] = canvas.At(x, y);
        }
    }
    return indices;
}

FrameCanvas RandomCanvas(unsigned seed, int colours) {
    FrameCanvas canvas;
    std::mt19937 random(seed);
    for (int i = 0; i < CanvasPixels; ++i) {
        canvas.Data()[i] = static_cast<uint8_t>(random() % colours);
    }
    return canvas;
}

// The lengths of the image data sub-blocks, in order, and whether the terminator follows.
std::vector<int> SubBlockLengths(const std::vector<uint8_t>& frame, bool& terminated) {
    std::vector<int> lengths;
    size_t i = FrameHeaderSize;
    while (i < frame.size() && frame[i] != 0) {
        lengths.push_back(frame[i]);
        i += frame[i] + 1u;
    }
    terminated = i + 1 == frame.size();
    return lengths;
}

// The header's bytes are FrameRecord's (FrameRecordTest); what the encoder chooses is checked
// here: a whole, opaque frame with the delay given, the global table's size stated in the
// Image Descriptor's Packed Field (3, byte-identical to the reference files) and codes for all
// 16 colours.
TEST(GifFrameEncoder, WritesAWholeOpaqueFrameWithTheDelayGiven) {
    constexpr size_t DescriptorPackedField = 17;
    constexpr size_t MinimumCodeSizeByte = 18;
    for (const int delay : {0, 1, 100, 0x1234, 65535}) {
        SCOPED_TRACE(delay);
        const std::vector<uint8_t> frame = Encode(FrameCanvas(), delay);
        const test::DecodedGif gif = DecodeFrame(frame);
        ASSERT_TRUE(gif.ok) << gif.error;
        ASSERT_EQ(gif.frames.size(), 1u);
        const test::DecodedFrame& shown = gif.frames[0];
        EXPECT_EQ(shown.delay, delay);
        EXPECT_EQ(shown.left, 0);
        EXPECT_EQ(shown.top, 0);
        EXPECT_EQ(shown.width, 640);
        EXPECT_EQ(shown.height, 480);
        EXPECT_EQ(shown.disposal, 0);
        EXPECT_EQ(shown.transparentIndex, -1);
        EXPECT_EQ(frame[DescriptorPackedField], 0x03);
        EXPECT_EQ(frame[MinimumCodeSizeByte], 0x04);
    }
}

TEST(GifFrameEncoder, StartsWithClearCodeAndGrowingRunsOfOneColour) {
    // All zeros: clear (16), then 0, 18 ("00"), 19 ("000"), ... in 5 bits, LSB first:
    // 10000 00000 01001 11001 -> 0x10, 0xC8, ...
    const std::vector<uint8_t> frame = Encode(FrameCanvas());
    EXPECT_EQ(frame[FrameHeaderSize + 1], 0x10);
    EXPECT_EQ(frame[FrameHeaderSize + 2], 0xC8);
    EXPECT_EQ(frame, test::ReferenceEncodeFrame(FrameCanvas(), 100));
}

TEST(GifFrameEncoder, DecodesToTheCanvas) {
    FrameCanvas singleColour;
    std::fill(singleColour.Data(), singleColour.Data() + CanvasPixels, uint8_t{7});
    FrameCanvas marked = RandomCanvas(3, 4);
    for (int i = 0; i < 300; ++i) {
        marked.At(i * 2, i) = StrikeColour;
    }
    marked.At(0, 0) = 15;
    marked.At(639, 479) = 14;
    const FrameCanvas random = RandomCanvas(1, 16);
    for (const FrameCanvas* canvas :
         std::vector<const FrameCanvas*>{&singleColour, &marked, &random}) {
        const test::DecodedGif gif = DecodeFrame(Encode(*canvas));
        ASSERT_TRUE(gif.ok) << gif.error;
        ASSERT_EQ(gif.frames.size(), 1u);
        EXPECT_EQ(gif.frames[0].indices, ExpectedIndices(*canvas));
        EXPECT_EQ(gif.frames[0].delay, 100);
    }
}

// Runs of 1 to `longest` pixels, each of a random colour, the last one reaching the end.
FrameCanvas RandomRuns(unsigned seed, int longest) {
    FrameCanvas canvas;
    std::mt19937 random(seed);
    for (int i = 0; i < CanvasPixels;) {
        const int length = std::min(1 + static_cast<int>(random() % longest), CanvasPixels - i);
        std::fill_n(canvas.Data() + i, length, static_cast<uint8_t>(random() % 16));
        i += length;
    }
    return canvas;
}

TEST(GifFrameEncoder, WritesExactlyTheBytesOfTheDocumentedAlgorithm) {
    // Random frames clear the table at 4096 many times; few colours give long strings.
    for (unsigned seed = 0; seed < 6; ++seed) {
        const FrameCanvas canvas = RandomCanvas(seed, 1 + static_cast<int>(seed) * 3);
        EXPECT_EQ(Encode(canvas, 7), test::ReferenceEncodeFrame(canvas, 7)) << "seed " << seed;
    }
    // Runs of one colour, as in maps, longer and shorter than the table's strings of them.
    for (const int longest : {3, 40, 700, 5000}) {
        const FrameCanvas canvas = RandomRuns(static_cast<unsigned>(longest), longest);
        EXPECT_EQ(Encode(canvas, 7), test::ReferenceEncodeFrame(canvas, 7))
            << "runs up to " << longest;
    }
}

TEST(GifFrameEncoder, ClearsTheTableWithATwelveBitClearCodeWhenCode4096IsAssigned) {
    const FrameCanvas canvas = RandomCanvas(11, 16);
    GifFrameEncoder encoder;
    MemorySink sink;
    test::EncodeCanvas(encoder, canvas, 100, sink);
    // A random frame needs many table generations; the reference encoder clears at 4096 too,
    // and giflib decodes it, so a wrong clear schedule fails both comparisons.
    EXPECT_EQ(sink.bytes, test::ReferenceEncodeFrame(canvas, 100));
    const test::DecodedGif gif = DecodeFrame(sink.bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.frames[0].indices, ExpectedIndices(canvas));
}

// Searches simple canvases (a run of one colour, then noise) for one with the wanted property.
template <typename Predicate>
bool FindCanvas(Predicate wanted, FrameCanvas& found) {
    for (int noise = 0; noise < 4000; ++noise) {
        FrameCanvas canvas;
        std::mt19937 random(static_cast<unsigned>(noise));
        for (int i = CanvasPixels - noise; i < CanvasPixels; ++i) {
            canvas.Data()[i] = static_cast<uint8_t>(random() % 16);
        }
        if (wanted(Encode(canvas))) {
            found = canvas;
            return true;
        }
    }
    return false;
}

TEST(GifFrameEncoder, EndsDataOfAMultipleOf255BytesWithAFullBlockAndOneTerminator) {
    FrameCanvas canvas;
    const bool found = FindCanvas(
        [](const std::vector<uint8_t>& frame) {
            bool terminated = false;
            const std::vector<int> lengths = SubBlockLengths(frame, terminated);
            return lengths.size() > 1 && lengths.back() == 255;
        },
        canvas);
    ASSERT_TRUE(found);
    const std::vector<uint8_t> frame = Encode(canvas);
    bool terminated = false;
    const std::vector<int> lengths = SubBlockLengths(frame, terminated);
    EXPECT_TRUE(terminated);
    EXPECT_EQ(frame[frame.size() - 2 - 255], 0xFF);
    EXPECT_EQ(frame, test::ReferenceEncodeFrame(canvas, 100));
    ASSERT_TRUE(DecodeFrame(frame).ok);
}

// Random pixels up to `noisy`, zeros after them.
FrameCanvas NoiseThenZeros(int noisy) {
    FrameCanvas canvas;
    std::mt19937 random(5);
    for (int i = 0; i < CanvasPixels; ++i) {
        const auto value = static_cast<uint8_t>(random() % 16);
        canvas.At(i % CanvasWidth, i / CanvasWidth) = i < noisy ? value : uint8_t{0};
    }
    return canvas;
}

TEST(GifFrameEncoder, FlushesThePendingBitsOfTheEndCodeAtNarrowWidths) {
    // Widths 5 and 6 hold only within 46 codes after a table clear. Find by bisection the
    // least amount of noise for which the table fills once more before the frame ends: then
    // the clear comes in the last codes, and a little more noise moves it back by a few codes.
    GifFrameEncoder encoder;
    MemorySink sink;
    test::ReferenceStats stats;
    auto clears = [&](int noisy) {
        test::ReferenceEncodeFrame(NoiseThenZeros(noisy), 100, &stats);
        return stats.tableClears;
    };
    int low = CanvasPixels - 30000;
    int high = CanvasPixels;
    const int fewer = clears(low);
    ASSERT_GT(clears(high), fewer);
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (clears(middle) > fewer ? high : low) = middle;
    }
    std::vector<int> widthsFound;
    for (int noisy = high; noisy < high + 3000 && widthsFound.size() < 2; ++noisy) {
        clears(noisy);
        if (stats.endCodeWidth > 6 || stats.endPendingBits == 0 ||
            std::find(widthsFound.begin(), widthsFound.end(), stats.endCodeWidth) !=
                widthsFound.end()) {
            continue;
        }
        widthsFound.push_back(stats.endCodeWidth);
        const FrameCanvas canvas = NoiseThenZeros(noisy);
        sink.bytes.clear();
        test::EncodeCanvas(encoder, canvas, 100, sink);
        EXPECT_EQ(sink.bytes, test::ReferenceEncodeFrame(canvas, 100)) << "noise " << noisy;
        const test::DecodedGif gif = DecodeFrame(sink.bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        EXPECT_EQ(gif.frames[0].indices, ExpectedIndices(canvas));
    }
    EXPECT_EQ(widthsFound.size(), 2u) << "from " << high;
}

}  // namespace
}  // namespace glint
