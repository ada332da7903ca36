// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CompactFrameEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/FrameCanvas.h"
#include "tests/support/GifDecoder.h"

namespace glint {
namespace {

using Picture = std::vector<uint8_t>;  // 640 x 480 row-order indices

// The picture must hold no more than CanvasPixels values, as the copy does not check the canvas's
// size.
FrameCanvas Canvas(const Picture& picture) {
    FrameCanvas canvas;
    std::copy(picture.begin(), picture.end(), canvas.Data());
    return canvas;
}

// The C++ standard fixes the mt19937 sequence for a seed, so the pictures are the same on every
// platform. The plain remainder keeps that property; the results of the standard distributions may
// differ between libraries.
Picture RandomPicture(unsigned seed, int colours) {
    std::mt19937 random(seed);
    Picture picture(CanvasPixels);
    for (uint8_t& pixel : picture) {
        pixel = static_cast<uint8_t>(random() % static_cast<unsigned>(colours));
    }
    return picture;
}

Picture Stripes() {
    Picture picture(CanvasPixels);
    for (int y = 0; y < CanvasHeight; ++y) {
        // Each colour fills 7 rows and the pattern repeats every 112. Other tests rely on this:
        // row 3 has colour 0, rows 49 to 55 colour 7, row 100 colour 14 and row 110 colour 15.
        std::fill_n(picture.begin() + y * CanvasWidth, CanvasWidth,
                    static_cast<uint8_t>(y / 7 % 16));
    }
    return picture;
}

void Set(Picture& picture, int x, int y, int index) {
    picture[static_cast<size_t>(y * CanvasWidth + x)] = static_cast<uint8_t>(index);
}

// Draws all 16 colours over stripes: colours 0-13 and 15 over row 100 (colour 14), and 14
// over row 110 (colour 15).
Picture EveryColourDrawn(Picture picture) {
    for (int i = 0; i < 16; ++i) {
        // Colour 14 on row 100 would equal the stripe already there and count as unchanged, so it
        // goes to row 110 instead.
        Set(picture, 100 + i, i == 14 ? 110 : 100, i);
    }
    return picture;
}

// Encodes the pictures as a compact animation and composites it with giflib.
std::vector<test::DecodedFrame> EncodeAndShow(const std::vector<Picture>& pictures,
                                              std::vector<uint8_t>& frames) {
    CompactFrameEncoder encoder;
    encoder.EncodeFirstFrame(Canvas(pictures[0]), 10, frames);
    // Each change is encoded against the picture just before it. Neighbouring pictures must
    // differ, since EncodeChange returns false for equal ones and the expectation would fail. The
    // list needs at least one picture.
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_TRUE(encoder.EncodeChange(Canvas(pictures[i - 1]), Canvas(pictures[i]), 10, frames));
    }
    const test::DecodedGif gif = test::DecodeBareFrames(frames);
    EXPECT_TRUE(gif.ok) << gif.error;
    return test::CompositeFrames(gif);
}

TEST(CompactFrameEncoder, ShowsEveryPictureWhateverItHolds) {
    Picture corners = Stripes();
    // Two opposite corners make the changed rectangle cover the whole canvas with only two pixels
    // changed. Their stripes have colours 0 and 4, so 15 differs from both.
    Set(corners, 0, 0, 15);
    Set(corners, 639, 479, 15);
    Picture sparse = corners;  // far apart changes: long runs of the transparent index
    for (int i = 0; i < 200; ++i) {
        // 31 and 480 share no factor, so the 200 points fall on 200 different rows. Points that
        // land in a stripe of colour 14 change nothing.
        Set(sparse, (i * 97) % CanvasWidth, (i * 31) % CanvasHeight, 14);
    }
    const Picture everyColour = EveryColourDrawn(sparse);
    const std::vector<std::vector<Picture>> animations = {
        {Picture(CanvasPixels, 0), Picture(CanvasPixels, 5)},
        {RandomPicture(1, 16), RandomPicture(2, 16), RandomPicture(3, 2)},
        {Stripes(), corners, sparse, everyColour, Stripes()},
    };
    for (size_t a = 0; a < animations.size(); ++a) {
        std::vector<uint8_t> frames;
        const std::vector<test::DecodedFrame> shown = EncodeAndShow(animations[a], frames);
        ASSERT_EQ(shown.size(), animations[a].size()) << "animation " << a;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].indices, animations[a][i]) << "animation " << a << ", frame " << i;
        }
    }
}

TEST(CompactFrameEncoder, WritesTheRectangleAroundTheChangedPixelsOverTheFrameBefore) {
    const Picture before = RandomPicture(4, 16);
    Picture after = before;
    // Adding 1 modulo 16 always gives another valid colour, so both pixels are sure to change
    // whatever the random picture holds.
    Set(after, 10, 300, (before[300 * CanvasWidth + 10] + 1) % 16);
    Set(after, 300, 20, (before[20 * CanvasWidth + 300] + 1) % 16);
    std::vector<uint8_t> frames;
    EncodeAndShow({before, after}, frames);
    // Decoded again without compositing, because the checks below concern the stored rectangle,
    // disposal and transparency of each frame.
    const test::DecodedGif gif = test::DecodeBareFrames(frames);
    ASSERT_EQ(gif.frames.size(), 2u);
    const test::DecodedFrame& first = gif.frames[0];
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(first.transparentIndex, -1);
    const test::DecodedFrame& change = gif.frames[1];
    EXPECT_EQ(change.left, 10);
    EXPECT_EQ(change.top, 20);
    // Columns 10 to 300 inclusive are 291, and rows 20 to 300 are 281. The left edge comes from
    // one changed pixel and the top edge from the other, so the bounds must be gathered separately
    // for each axis.
    EXPECT_EQ(change.width, 291);
    EXPECT_EQ(change.height, 281);
    EXPECT_EQ(change.disposal, 1);  // left in place
    EXPECT_NE(change.transparentIndex, -1);
}

// Rectangles of widths around the 8 pixels compared at a time, at two alignments: changes in
// a last partial word and next to the rectangle's edges are shown too.
TEST(CompactFrameEncoder, ShowsChangesInRectanglesOfAnyWidth) {
    for (const int width : {1, 2, 7, 8, 9, 15, 16, 17, 63, 637, 640}) {
        for (const int left : {0, 3}) {
            // From column 3 the widest rectangle that fits is 637, which ends at column 639; 640
            // is tried only from column 0.
            if (left + width > CanvasWidth) {
                continue;
            }
            const Picture before = Stripes();
            Picture after = before;
            const int right = left + width - 1;
            for (int x = left; x <= right; x += 3) {
                // Rows 50 to 54 all lie in the stripe of colour 7, and the colours drawn start at
                // 8, so each of these pixels is a real change. The first one fixes the left edge.
                Set(after, x, 50 + x % 5, 8 + x % 3);  // over colour 7
            }
            // Steps of 3 can miss the right edge: width 8 from column 0 changes columns 0, 3 and 6
            // but not 7. This pixel makes the rectangle exactly as wide as intended.
            Set(after, right, 54, 1);
            std::vector<uint8_t> frames;
            const std::vector<test::DecodedFrame> shown = EncodeAndShow({before, after}, frames);
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1].indices, after) << width << " wide from " << left;
            const test::DecodedGif gif = test::DecodeBareFrames(frames);
            EXPECT_EQ(gif.frames[1].left, left);
            EXPECT_EQ(gif.frames[1].width, width);
        }
    }
}

// With all 16 indices drawn, none is left to mean "unchanged". The frame must then carry the real
// colours of the unchanged pixels in its rectangle too.
TEST(CompactFrameEncoder, AChangeThatDrawsEveryColourIsWrittenWithoutTransparency) {
    std::vector<uint8_t> frames;
    const std::vector<test::DecodedFrame> shown =
        EncodeAndShow({Stripes(), EveryColourDrawn(Stripes())}, frames);
    const test::DecodedGif gif = test::DecodeBareFrames(frames);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[1].transparentIndex, -1);
    EXPECT_EQ(shown[1].indices, EveryColourDrawn(Stripes()));
}

// The minimum code size of a frame: the byte after its graphic control extension (8 bytes) and
// image descriptor (10 bytes).
constexpr size_t CodeSizeByte = 18;

// Colours written as file indices in reverse order: what a frame changes decides its codes'
// width, whatever the pictures' own indices.
TEST(CompactFrameEncoder, WritesFileIndicesInTheNarrowestCodesTheyAllow) {
    ColourOrder reversed;
    for (int colour = 0; colour < 16; ++colour) {
        reversed[colour] = static_cast<uint8_t>(15 - colour);
    }
    struct Case {
        const char* name;
        std::vector<int> drawn;  // picture colours drawn over stripes
        int codeSize;
    };
    // The highest index in use, the transparent one included, sets the width: 0, 1 and 2 fit in 2
    // bits, 0 to 4 need 3, and 8 needs 4. Picture colour 12 becomes file index 15 - 12 = 3, which
    // with transparent 0 still fits in 2 bits.
    const Case cases[] = {
        {"file indices 0 and 1, transparent 2", {15, 14}, 2},
        {"file index 3, transparent 0", {12}, 2},
        {"file indices 0-3, transparent 4", {15, 14, 13, 12}, 3},
        {"file index 8", {7}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture before = Stripes();
        Picture after = before;
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            // Spaced 5 columns apart, so a case with several colours has unchanged pixels between
            // them and needs a transparent index.
            Set(after, 200 + static_cast<int>(i) * 5, 3, c.drawn[i]);  // over colour 0
        }
        CompactFrameEncoder encoder(reversed);
        std::vector<uint8_t> first;
        encoder.EncodeFirstFrame(Canvas(before), 10, first);
        // The first frame shows all 16 stripe colours, so its codes need 4 bits in every case.
        EXPECT_EQ(first[CodeSizeByte], 4);
        std::vector<uint8_t> change;
        ASSERT_TRUE(encoder.EncodeChange(Canvas(before), Canvas(after), 10, change));
        EXPECT_EQ(change[CodeSizeByte], c.codeSize);

        // The change has its own vector so that CodeSizeByte counts from its start. It is joined
        // to the first frame only now, because it can be shown only on top of that frame.
        std::vector<uint8_t> frames = first;
        frames.insert(frames.end(), change.begin(), change.end());
        const test::DecodedGif gif = test::DecodeBareFrames(frames);
        ASSERT_TRUE(gif.ok) << gif.error;
        const std::vector<test::DecodedFrame> shown = test::CompositeFrames(gif);
        ASSERT_EQ(shown.size(), 2u);
        for (size_t frame = 0; frame < 2; ++frame) {
            const Picture& picture = frame == 0 ? before : after;
            Picture expected(picture.size());
            // The decoder returns file indices, so the expected picture goes through the same
            // reversal as the encoder's colour order.
            std::transform(picture.begin(), picture.end(), expected.begin(),
                           [](uint8_t colour) { return static_cast<uint8_t>(15 - colour); });
            EXPECT_EQ(shown[frame].indices, expected) << "frame " << frame;
        }
    }
}

TEST(CompactFrameEncoder, SamePictureWritesNothing) {
    const Picture picture = Stripes();
    CompactFrameEncoder encoder;
    // Starting with some bytes shows that the call neither appends to the vector nor clears it.
    std::vector<uint8_t> frames = {1, 2, 3};
    EXPECT_FALSE(encoder.EncodeChange(Canvas(picture), Canvas(picture), 10, frames));
    EXPECT_EQ(frames, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(CompactFrameEncoder, UnchangedFrameKeepsThePictureForItsDelay) {
    const Picture picture = RandomPicture(5, 16);
    CompactFrameEncoder encoder;
    std::vector<uint8_t> first;
    encoder.EncodeFirstFrame(Canvas(picture), 10, first);
    // 65535 is the largest value the two-byte delay field can hold.
    SetFrameDelay(first, 65535);
    std::vector<uint8_t> unchanged;
    AppendUnchangedFrame(1234, unchanged);
    // SetFrameDelay patches the delay at fixed positions in the first frame header of the vector.
    // It is therefore called before the vectors are joined; afterwards it would change the first
    // frame's delay.
    SetFrameDelay(unchanged, 4321);
    std::vector<uint8_t> frames = first;
    frames.insert(frames.end(), unchanged.begin(), unchanged.end());

    const test::DecodedGif gif = test::DecodeBareFrames(frames);
    ASSERT_TRUE(gif.ok) << gif.error;
    const std::vector<test::DecodedFrame> shown = test::CompositeFrames(gif);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].delay, 65535);
    EXPECT_EQ(shown[1].delay, 4321);
    EXPECT_EQ(shown[0].indices, picture);
    EXPECT_EQ(shown[1].indices, picture);
    // The repeated picture costs a frame of a single pixel, yet the composited result above must
    // equal the whole picture.
    EXPECT_EQ(gif.frames[1].width * gif.frames[1].height, 1);
}

}  // namespace
}  // namespace glint
