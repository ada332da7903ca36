// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PictureScaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glint {
namespace {

constexpr int Channels = 4;

// How the pixels of one axis of the picture make those of the scaled axis. Weights are worked
// out as they are needed: a picture 40 million pixels tall would need a table of as many.
class Axis {
public:
    Axis(int pictureSide, int scaledSide)
        : from(pictureSide), scale(static_cast<double>(pictureSide) / scaledSide) {}

    // The picture pixels that make scaled pixel `i`: First(i) to Last(i), both growing with i.
    int First(int i) const {
        return Shrinks() ? static_cast<int>(i * scale) : static_cast<int>(Centre(i));
    }
    int Last(int i) const {
        if (Shrinks()) {
            return std::min(from - 1, static_cast<int>(std::ceil((i + 1) * scale)) - 1);
        }
        return std::min(First(i) + 1, from - 1);
    }
    // The share of picture pixel `s` in scaled pixel `i`; the shares of First(i) to Last(i) add
    // up to 1.
    double Weight(int i, int s) const {
        if (Shrinks()) {
            const double low = std::max(i * scale, static_cast<double>(s));
            const double high = std::min((i + 1) * scale, s + 1.0);
            return std::max(0.0, high - low) / scale;
        }
        const double fraction = Centre(i) - First(i);
        if (First(i) == Last(i)) {
            return 1;
        }
        return s == First(i) ? 1 - fraction : fraction;
    }

private:
    bool Shrinks() const { return scale >= 1; }
    // Where the centre of scaled pixel `i` falls among the centres of the picture's pixels.
    double Centre(int i) const { return std::clamp((i + 0.5) * scale - 0.5, 0.0, from - 1.0); }

    int from;
    double scale;
};

// The picture as lines of pixels: its rows, or its columns.
struct Lines {
    const uint8_t* pixels;
    int count;
    int length;
    size_t lineStep;   // bytes from one line to the next
    size_t pixelStep;  // bytes from one pixel of a line to the next
};

// Scales each line to `scaledLength` pixels and adds it into the `scaledCount` scaled lines it
// makes, one line at a time: the cost grows with the picture's pixels plus the lines times the
// scaled length. The sums come line by line.
std::vector<double> ScaleLines(const Lines& lines, int scaledLength, int scaledCount) {
    const Axis along(lines.length, scaledLength);
    const Axis across(lines.count, scaledCount);
    const size_t lineValues = static_cast<size_t>(scaledLength) * Channels;
    std::vector<double> sums(lineValues * scaledCount, 0.0);
    std::vector<double> scaledLine(lineValues);
    int firstOpen = 0;
    for (int s = 0; s < lines.count; ++s) {
        const uint8_t* line = lines.pixels + s * lines.lineStep;
        for (int i = 0; i < scaledLength; ++i) {
            std::array<double, Channels> sum{};
            for (int p = along.First(i); p <= along.Last(i); ++p) {
                const double weight = along.Weight(i, p);
                const uint8_t* pixel = line + p * lines.pixelStep;
                for (int c = 0; c < Channels; ++c) {
                    sum[c] += weight * pixel[c];
                }
            }
            std::copy(sum.begin(), sum.end(), &scaledLine[static_cast<size_t>(i) * Channels]);
        }
        while (firstOpen < scaledCount && across.Last(firstOpen) < s) {
            ++firstOpen;
        }
        for (int j = firstOpen; j < scaledCount && across.First(j) <= s; ++j) {
            const double weight = across.Weight(j, s);
            double* out = &sums[static_cast<size_t>(j) * lineValues];
            for (size_t v = 0; v < lineValues; ++v) {
                out[v] += weight * scaledLine[v];
            }
        }
    }
    return sums;
}

uint8_t ToChannel(double sum) {
    return static_cast<uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
}

}  // namespace

std::vector<uint8_t> ScalePicture(const RgbaImage& image, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(image.width) * Channels;
    std::vector<uint8_t> scaled(static_cast<size_t>(width) * height * Channels);
    // Along the longer side, so that a picture 40 million pixels tall and 1 wide is not scaled
    // across 40 million times.
    if (image.width >= image.height) {
        const std::vector<double> sums = ScaleLines(
            {image.pixels.data(), image.height, image.width, rowBytes, Channels}, width, height);
        std::transform(sums.begin(), sums.end(), scaled.begin(), ToChannel);
        return scaled;
    }
    const std::vector<double> sums = ScaleLines(
        {image.pixels.data(), image.width, image.height, Channels, rowBytes}, height, width);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            for (int c = 0; c < Channels; ++c) {
                scaled[(static_cast<size_t>(y) * width + x) * Channels + c] =
                    ToChannel(sums[(static_cast<size_t>(x) * height + y) * Channels + c]);
            }
        }
    }
    return scaled;
}

}  // namespace glint
