// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PaletteQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "mapmaker/FrameQuantiser.h"
#include "mapmaker/SiteMaps.h"
#include "tests/support/PaintedFrames.h"
#include "tools/mapgen/MapGenerator.h"

namespace glint {
namespace {

// Tests QuantiseColours on 640 x 480 frames by the mean distance between each pixel and the
// palette colour its index picks. PaintFrame turns a function of x and y into a frame, FrameOfMap
// does the same for an indexed map, and MeanError scores a result through a lookup that the caller
// supplies, so differently stored palettes share one measure. One test compares that score with
// QuantiseFrame's on ten varied pictures. The other two compare it with a known answer: the
// cheapest merge of two flat colours, and zero for a picture whose colours all fit.
constexpr int Width = 640;
constexpr int Height = 480;
constexpr size_t FramePixels = static_cast<size_t>(Width) * Height;

using Frame = test::PaintedFrame;
using test::Blurred;
using test::PaintFrame;

// A map picture as a frame of its colours.
Frame FrameOfMap(const MapPicture& map) {
    // The table is flat, three values to an entry, so index 5 reads elements 15, 16 and 17 as red,
    // green and blue.
    return PaintFrame([&](int x, int y) {
        const uint8_t index = map.pixels[static_cast<size_t>(y) * Width + x];
        return std::array<double, 3>{static_cast<double>(map.colours[index * 3]),
                                     static_cast<double>(map.colours[index * 3 + 1]),
                                     static_cast<double>(map.colours[index * 3 + 2])};
    });
}

// The sample map's bitmap file read back: 4-bit, bottom-up, its table at offset 54.
MapPicture SampleMap(int zoom) {
    const std::vector<uint8_t> file = GenerateSampleMap(zoom);
    MapPicture map;
    constexpr size_t TableAt = 54;
    // The table has 16 entries of 4 bytes, so the pixels start at 54 + 64 = 118.
    constexpr size_t PixelsAt = TableAt + 16 * 4;
    for (int i = 0; i < 16; ++i) {
        // A bitmap's table stores blue, green, red and an unused byte, while MapPicture wants red
        // first; without the swap red and blue would trade places.
        map.colours[i * 3] = file[TableAt + i * 4 + 2];
        map.colours[i * 3 + 1] = file[TableAt + i * 4 + 1];
        map.colours[i * 3 + 2] = file[TableAt + i * 4];
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Two pixels share a byte, so a row takes 640 / 2 = 320 bytes, already a multiple of 4
            // and thus without padding. Row 0 of the picture is the last one stored: for x = 5, y
            // = 479 the byte is 118 + 0 + 2 = 120.
            const uint8_t pair = file[PixelsAt + static_cast<size_t>(Height - 1 - y) * 320 + x / 2];
            // The high four bits are the left pixel of the pair, so even x takes them and odd x
            // takes the low four.
            map.pixels[static_cast<size_t>(y) * Width + x] = x % 2 == 0 ? pair >> 4 : pair & 15;
        }
    }
    return map;
}

// Ten kinds of picture that people turn into maps: photos' smooth light and noise, screenshots
// of web maps (flat areas, thin lines, text-like detail), and maps drawn before.
std::vector<std::pair<const char*, Frame>> Pictures() {
    std::vector<std::pair<const char*, Frame>> pictures;
    // The fixed seed gives the same noise on each run with a given standard library. The landscape
    // and the satellite picture draw from this one generator in turn, so a new picture that draws
    // before them changes their grain and their measured errors.
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0, 12);
    pictures.emplace_back("sky gradient", PaintFrame([](int x, int y) {
                              return std::array<double, 3>{
                                  40.0 + y * 0.3, 90.0 + y * 0.25 + x * 0.05, 200.0 - y * 0.1};
                          }));
    pictures.emplace_back(
        "hue wheel", PaintFrame([](int x, int y) {
            // The three channels follow cosines a third of a turn apart (2.094 radians is about
            // 120 degrees). The radius is capped at 1, which keeps channels within 1 to 255; the
            // centre, with radius 0, is grey 128.
            const double angle = std::atan2(y - 240.0, x - 320.0);
            const double radius = std::min(1.0, std::hypot(x - 320.0, y - 240.0) / 300);
            return std::array<double, 3>{128 + 127 * radius * std::cos(angle),
                                         128 + 127 * radius * std::cos(angle - 2.094),
                                         128 + 127 * radius * std::cos(angle + 2.094)};
        }));
    pictures.emplace_back(
        "grainy landscape photo", PaintFrame([&](int x, int y) {
            const double hill = 200 + 40 * std::sin(x / 60.0) + 20 * std::sin(x / 17.0);
            // One draw is added to all three channels, so the grain varies the brightness and
            // leaves the hue nearly alone.
            const double n = grain(random);
            if (y < hill) {
                return std::array<double, 3>{120 + y * 0.2 + n, 160 + y * 0.15 + n, 230 + n};
            }
            return std::array<double, 3>{60 + 30 * std::sin(x / 9.0) + n,
                                         110 + (y - hill) * 0.2 + n, 40 + n};
        }));
    // The blur mixes neighbouring colours along each edge, so the few flat colours become many and
    // the quantiser has to choose among them.
    pictures.emplace_back("web map screenshot", Blurred(PaintFrame([](int x, int y) {
                              const bool water = std::hypot(x - 200.0, y - 300.0) < 120 || x > 560;
                              const bool road =
                                  std::abs((x + 2 * y) % 97) < 3 || std::abs(y - 150) < 2;
                              const bool label = (x / 4 + y / 6) % 13 == 0 && y > 40 && y < 60;
                              // The order of the tests is the drawing order: labels cover roads,
                              // and roads cover water and land.
                              if (label) {
                                  return std::array<double, 3>{30, 30, 30};
                              }
                              if (road) {
                                  return std::array<double, 3>{250, 220, 120};
                              }
                              return water ? std::array<double, 3>{170, 210, 240}
                                           : std::array<double, 3>{240, 238, 230};
                          })));
    pictures.emplace_back(
        "terrain relief", PaintFrame([](int x, int y) {
            // The height lies between -1.5 and 1.5. At the shore, -0.3, the colour jumps from
            // about (30, 108, 140) to (56, 105, 51), so the picture has a sharp edge between two
            // smooth ranges.
            const double height =
                std::sin(x / 53.0) * std::cos(y / 41.0) + 0.5 * std::sin(x / 19.0 + y / 23.0);
            if (height < -0.3) {
                return std::array<double, 3>{30, 60 + 40 * (height + 1.5), 140};
            }
            return std::array<double, 3>{80 + 80 * height, 120 + 50 * height, 60 + 30 * height};
        }));
    pictures.emplace_back("satellite noise", PaintFrame([&](int x, int y) {
                              // Doubling the draw gives a standard deviation of 24, twice the
                              // landscape's grain.
                              const double n = grain(random) * 2;
                              return std::array<double, 3>{90 + 40 * std::sin(x / 31.0) + n,
                                                           100 + 30 * std::cos(y / 27.0) + n,
                                                           70 + n};
                          }));
    pictures.emplace_back(
        "night lights", PaintFrame([&](int x, int y) {
            // Two round glows on a dark ground, the second at 0.6 of the first. Their centres are
            // far enough apart not to add up noticeably, so the peak is about (250, 212, 120),
            // within range; most pixels stay near (10, 12, 30), and the bright colours cover only
            // small areas.
            const double glow = std::exp(-std::pow(std::hypot(x - 300.0, y - 200.0) / 60, 2)) +
                                0.6 * std::exp(-std::pow(std::hypot(x - 480.0, y - 350.0) / 40, 2));
            return std::array<double, 3>{10 + 240 * glow, 12 + 200 * glow, 30 + 90 * glow};
        }));
    pictures.emplace_back("sample map, 100 mi, resized", Blurred(FrameOfMap(SampleMap(0))));
    pictures.emplace_back("sample map, 300 mi, resized", Blurred(FrameOfMap(SampleMap(2))));
    pictures.emplace_back(
        "colour bars", PaintFrame([](int x, int y) {
            constexpr std::array<std::array<double, 3>, 8> bars = {{{255, 255, 255},
                                                                    {255, 255, 0},
                                                                    {0, 255, 255},
                                                                    {0, 255, 0},
                                                                    {255, 0, 255},
                                                                    {255, 0, 0},
                                                                    {0, 0, 255},
                                                                    {0, 0, 0}}};
            // Full colour down to row 359, then a drop to 0.5 + 360 / 960 = 0.875 and a climb back
            // to almost 1 at the bottom. The ramps give the eight bars far more than 13 colours.
            const double shade = y < 360 ? 1.0 : 0.5 + y / 960.0;
            // Each bar is 80 wide, so x from 0 to 639 gives 0 to 7; a wider frame would run past
            // the array.
            const auto& bar = bars[x / 80];
            return std::array<double, 3>{bar[0] * shade, bar[1] * shade, bar[2] * shade};
        }));
    return pictures;
}

// The root is taken for each pixel before averaging, so a pixel that is off by (3, 4, 0) counts 5,
// and a few distant pixels weigh less than they would in a mean of squares. The frame has four
// bytes to a pixel, of which the fourth is ignored. The indices must cover the whole frame, row by
// row.
double MeanError(const Frame& frame, const std::vector<uint8_t>& indices,
                 const std::function<std::array<double, 3>(uint8_t)>& colourOf) {
    double total = 0;
    for (size_t i = 0; i < FramePixels; ++i) {
        const auto colour = colourOf(indices[i]);
        double squares = 0;
        for (int c = 0; c < 3; ++c) {
            squares += (frame[i * 4 + c] - colour[c]) * (frame[i * 4 + c] - colour[c]);
        }
        total += std::sqrt(squares);
    }
    return total / static_cast<double>(FramePixels);
}

// Our own quantiser, which the builds without libimagequant use, leaves a mean colour error
// (the distance in RGB between a pixel and its colour in the map) within 10% of libimagequant's
// on every picture, with the same 13 colours and the same dithering.
TEST(PaletteQuantiser, ReducesColoursAboutAsWellAsLibimagequant) {
    constexpr double Margin = 1.10;
    for (const auto& [name, frame] : Pictures()) {
        SCOPED_TRACE(name);
        auto reference = std::make_unique<MapPicture>();
        // A failed ASSERT ends the test at this picture, as there would be nothing to compare
        // with; the EXPECT at the end of the loop lets the remaining pictures be measured.
        ASSERT_TRUE(QuantiseFrame(frame, *reference).Ok());
        const double theirs =
            MeanError(frame, {reference->pixels.begin(), reference->pixels.end()}, [&](uint8_t i) {
                return std::array<double, 3>{1.0 * reference->colours[i * 3],
                                             1.0 * reference->colours[i * 3 + 1],
                                             1.0 * reference->colours[i * 3 + 2]};
            });
        const QuantisedPicture ours = QuantiseColours(frame, Width, Height, 13, MapDithering);
        ASSERT_LE(ours.palette.size(), 13u);
        const double mine = MeanError(frame, ours.indices, [&](uint8_t i) {
            return std::array<double, 3>{1.0 * ours.palette[i][0], 1.0 * ours.palette[i][1],
                                         1.0 * ours.palette[i][2]};
        });
        // Printed for passing pictures too, to show how much of the margin is used: 5.50 against
        // 5.00 reads +10.0%, just at the limit.
        std::printf("%-24s libimagequant %6.2f  ours %6.2f  (%+.1f%%)\n", name, theirs, mine,
                    100 * (mine / theirs - 1));
        EXPECT_LE(mine, theirs * Margin);
    }
}

// Flat areas of a few colours, each given by its colour and number of pixels, which fill the
// frame row by row.
struct FlatArea {
    std::array<double, 3> colour;
    // The counts of a case must add up to 640 x 480 = 307200, which the test asserts before it
    // paints.
    size_t pixels;
};

struct OneColourTooManyCase {
    const char* name;
    std::vector<FlatArea> areas;
};

// Given one colour fewer than a flat picture has, the least total error that any palette can
// leave is that of the pair whose merging costs least: the smaller area times the distance.
TEST(PaletteQuantiser, MergesThePairOfColoursThatCostsLeast) {
    const std::vector<OneColourTooManyCase> cases = {
        // A few pixels far from the rest weigh less than a large area beside a like one,
        // though their squared error is the larger.
        {"few far pixels",
         {{{255, 255, 255}, 100000},
          {{235, 235, 235}, 100000},
          {{0, 0, 255}, 100000},
          {{0, 0, 0}, 7200}}},
        // Enough of them outweigh it.
        {"many far pixels",
         {{{255, 255, 255}, 100000},
          {{235, 235, 235}, 93600},
          {{0, 0, 255}, 93600},
          {{0, 0, 0}, 20000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& areas = c.areas;
        // The area number of each pixel in row order, so that the painter can look up a colour by
        // position.
        std::vector<int> areaOf;
        for (size_t a = 0; a < areas.size(); ++a) {
            areaOf.insert(areaOf.end(), areas[a].pixels, static_cast<int>(a));
        }
        ASSERT_EQ(areaOf.size(), FramePixels);
        const Frame frame = PaintFrame(
            [&](int x, int y) { return areas[areaOf[static_cast<size_t>(y) * Width + x]].colour; });
        double least = std::numeric_limits<double>::max();
        for (size_t a = 0; a < areas.size(); ++a) {
            for (size_t b = a + 1; b < areas.size(); ++b) {
                const auto& one = areas[a].colour;
                const auto& other = areas[b].colour;
                const double distance =
                    std::hypot(one[0] - other[0], one[1] - other[1], one[2] - other[2]);
                // The shared palette entry does best on the colour of the larger area, which then
                // has no error, while each pixel of the smaller one is off by the full distance.
                least = std::min(
                    least,
                    static_cast<double>(std::min(areas[a].pixels, areas[b].pixels)) * distance);
            }
        }
        const int colours = static_cast<int>(areas.size()) - 1;
        // Dithering is off because it would give pixels colours other than their nearest, and the
        // error would no longer match the computed minimum.
        const QuantisedPicture ours = QuantiseColours(frame, Width, Height, colours, 0.0f);
        ASSERT_LE(ours.palette.size(), static_cast<size_t>(colours));
        const double mine = MeanError(frame, ours.indices, [&](uint8_t i) {
            return std::array<double, 3>{1.0 * ours.palette[i][0], 1.0 * ours.palette[i][1],
                                         1.0 * ours.palette[i][2]};
        });
        // The tolerance covers floating-point rounding only: a palette entry one step off on an
        // area of 100000 pixels would already add about 0.33.
        EXPECT_NEAR(mine, least / static_cast<double>(FramePixels), 1e-6);
    }
}

// A picture of few colours keeps them exactly.
TEST(PaletteQuantiser, KeepsAPictureOfFewColoursExactly) {
    const Frame frame = FrameOfMap(SampleMap(1));
    const QuantisedPicture ours = QuantiseColours(frame, Width, Height, 13, MapDithering);
    // Distances cannot be negative, so the mean is exactly 0 only if each pixel gets its own
    // colour back. This relies on the sample map at this zoom using at most 13 of its 16 table
    // entries, and it holds with dithering on, since exact matches leave no error to spread.
    EXPECT_EQ(MeanError(frame, ours.indices,
                        [&](uint8_t i) {
                            return std::array<double, 3>{1.0 * ours.palette[i][0],
                                                         1.0 * ours.palette[i][1],
                                                         1.0 * ours.palette[i][2]};
                        }),
              0.0);
}

}  // namespace
}  // namespace glint
