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

}  // namespace

std::vector<uint8_t> ScalePicture(const RgbaImage& image, int width, int height) {
    const Axis columns(image.width, width);
    const Axis rows(image.height, height);
    const size_t rowValues = static_cast<size_t>(width) * Channels;
    std::vector<double> sums(rowValues * height, 0.0);
    std::vector<double> scaledRow(rowValues);
    // Picture rows one at a time, scaled across and added into the scaled rows they make.
    int firstRow = 0;
    for (int s = 0; s < image.height; ++s) {
        const uint8_t* in = &image.pixels[static_cast<size_t>(s) * image.width * Channels];
        for (int x = 0; x < width; ++x) {
            std::array<double, Channels> sum{};
            for (int sx = columns.First(x); sx <= columns.Last(x); ++sx) {
                const double weight = columns.Weight(x, sx);
                for (int c = 0; c < Channels; ++c) {
                    sum[c] += weight * in[static_cast<size_t>(sx) * Channels + c];
                }
            }
            std::copy(sum.begin(), sum.end(), &scaledRow[static_cast<size_t>(x) * Channels]);
        }
        while (firstRow < height && rows.Last(firstRow) < s) {
            ++firstRow;
        }
        for (int y = firstRow; y < height && rows.First(y) <= s; ++y) {
            const double weight = rows.Weight(y, s);
            double* out = &sums[static_cast<size_t>(y) * rowValues];
            for (size_t i = 0; i < rowValues; ++i) {
                out[i] += weight * scaledRow[i];
            }
        }
    }
    std::vector<uint8_t> scaled(sums.size());
    for (size_t i = 0; i < sums.size(); ++i) {
        scaled[i] = static_cast<uint8_t>(std::clamp(std::lround(sums[i]), 0L, 255L));
    }
    return scaled;
}

}  // namespace glint
