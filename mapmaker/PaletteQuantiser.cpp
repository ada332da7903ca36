// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapmaker/PaletteQuantiser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace glint {
namespace {

constexpr int Channels = 4;
constexpr int BinBits = 5;
constexpr int BinLevels = 1 << BinBits;
constexpr int BinCount = BinLevels * BinLevels * BinLevels;
constexpr int RefineRounds = 24;

// The pixels that fell into one histogram bin: their number and the sums of their channels,
// so that every mean is the exact mean of real pixels.
struct Bin {
    double count = 0;
    std::array<double, 3> sum{};
    double squares = 0;  // the sum of every channel's squares
    std::array<double, 3> Mean() const { return {sum[0] / count, sum[1] / count, sum[2] / count}; }
};

using Colour = std::array<double, 3>;

double Distance(const Colour& a, const Colour& b) {
    const double r = a[0] - b[0];
    const double g = a[1] - b[1];
    const double u = a[2] - b[2];
    return r * r + g * g + u * u;
}

// A box of the median cut: the bins it holds, and the squared error of its pixels about
// their mean.
struct Box {
    std::vector<int> bins;
    double error = 0;
};

void AddBin(const Bin& bin, Bin& total) {
    total.count += bin.count;
    for (int c = 0; c < 3; ++c) {
        total.sum[c] += bin.sum[c];
    }
    total.squares += bin.squares;
}

double SquaredError(const Bin& total) {
    if (total.count <= 0) {
        return 0;
    }
    return total.squares - (total.sum[0] * total.sum[0] + total.sum[1] * total.sum[1] +
                            total.sum[2] * total.sum[2]) /
                               total.count;
}

void MeasureBox(const std::vector<Bin>& histogram, Box& box) {
    Bin total;
    for (const int b : box.bins) {
        AddBin(histogram[b], total);
    }
    box.error = SquaredError(total);
}

// Splits where the two halves together keep the least squared error, along whichever channel
// does best; false for a box of one bin.
bool SplitBox(const std::vector<Bin>& histogram, Box& box, Box& other) {
    if (box.bins.size() < 2) {
        return false;
    }
    Bin all;
    for (const int b : box.bins) {
        AddBin(histogram[b], all);
    }
    double bestError = std::numeric_limits<double>::max();
    int bestAxis = 0;
    size_t bestCut = 1;
    for (int axis = 0; axis < 3; ++axis) {
        std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
            return histogram[a].Mean()[axis] < histogram[b].Mean()[axis];
        });
        Bin below;
        for (size_t cut = 1; cut < box.bins.size(); ++cut) {
            AddBin(histogram[box.bins[cut - 1]], below);
            Bin above = all;
            above.count -= below.count;
            for (int c = 0; c < 3; ++c) {
                above.sum[c] -= below.sum[c];
            }
            above.squares -= below.squares;
            const double error = SquaredError(below) + SquaredError(above);
            if (error < bestError) {
                bestError = error;
                bestAxis = axis;
                bestCut = cut;
            }
        }
    }
    std::sort(box.bins.begin(), box.bins.end(), [&](int a, int b) {
        return histogram[a].Mean()[bestAxis] < histogram[b].Mean()[bestAxis];
    });
    other.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(bestCut), box.bins.end());
    box.bins.resize(bestCut);
    MeasureBox(histogram, box);
    MeasureBox(histogram, other);
    return true;
}

size_t Nearest(const std::vector<Colour>& palette, const Colour& colour) {
    size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const double distance = Distance(palette[i], colour);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Moves each colour from the mean of its pixels to their geometric median (Weiszfeld's
// iteration), which leaves the least total distance: a picture's large flat areas keep their
// exact colour rather than one pulled toward the few soft-edge pixels around them.
void MoveToMedians(const std::vector<Bin>& histogram, std::vector<Colour>& palette) {
    constexpr int Rounds = 16;
    constexpr double Closest = 0.05;  // a bin on the colour counts as this close
    std::vector<std::vector<int>> members(palette.size());
    for (int b = 0; b < BinCount; ++b) {
        if (histogram[b].count > 0) {
            members[Nearest(palette, histogram[b].Mean())].push_back(b);
        }
    }
    for (size_t i = 0; i < palette.size(); ++i) {
        for (int round = 0; round < Rounds && !members[i].empty(); ++round) {
            Colour weighted{};
            double weights = 0;
            for (const int b : members[i]) {
                const Colour at = histogram[b].Mean();
                const double weight =
                    histogram[b].count / std::max(Closest, std::sqrt(Distance(at, palette[i])));
                for (int c = 0; c < 3; ++c) {
                    weighted[c] += weight * at[c];
                }
                weights += weight;
            }
            palette[i] = {weighted[0] / weights, weighted[1] / weights, weighted[2] / weights};
        }
    }
}

// The sum of every pixel's distance to its nearest colour, each bin's pixels taken at their
// mean: the total that the map's mean colour error is made of.
double TotalDistance(const std::vector<Bin>& histogram, const std::vector<int>& used,
                     const std::vector<Colour>& palette) {
    double total = 0;
    for (const int b : used) {
        const Colour at = histogram[b].Mean();
        total += histogram[b].count * std::sqrt(Distance(at, palette[Nearest(palette, at)]));
    }
    return total;
}

// Lloyd's rounds and the medians only settle each colour among its neighbours, so a palette
// can keep a colour for a few far pixels (the greys of blurred labels) while many pixels
// between two colours go without (a road's soft edges). This moves the colour whose pixels
// would lose least without it to one of the bins that cost most, lets the palette settle
// again, and keeps the move only while the total distance falls.
void MoveLeastNeededColours(const std::vector<Bin>& histogram, const std::vector<int>& used,
                            std::vector<Colour>& palette) {
    constexpr int MaxMoves = 32;
    constexpr size_t Candidates = 4;
    constexpr int SettleRounds = 3;
    if (used.size() <= palette.size()) {
        return;
    }
    double total = TotalDistance(histogram, used, palette);
    std::vector<double> loss(palette.size());
    std::vector<std::pair<double, int>> costliest(used.size());
    for (int move = 0; move < MaxMoves; ++move) {
        // What each colour saves over the next nearest, and what each bin costs.
        std::fill(loss.begin(), loss.end(), 0.0);
        for (size_t u = 0; u < used.size(); ++u) {
            const Bin& bin = histogram[used[u]];
            const Colour at = bin.Mean();
            double nearest = std::numeric_limits<double>::max();
            double second = nearest;
            size_t owner = 0;
            for (size_t i = 0; i < palette.size(); ++i) {
                const double distance = Distance(at, palette[i]);
                if (distance < nearest) {
                    second = nearest;
                    nearest = distance;
                    owner = i;
                } else if (distance < second) {
                    second = distance;
                }
            }
            loss[owner] += bin.count * (std::sqrt(second) - std::sqrt(nearest));
            costliest[u] = {bin.count * std::sqrt(nearest), used[u]};
        }
        const size_t leastNeeded =
            static_cast<size_t>(std::min_element(loss.begin(), loss.end()) - loss.begin());
        const size_t candidates = std::min(Candidates, costliest.size());
        std::partial_sort(costliest.begin(),
                          costliest.begin() + static_cast<std::ptrdiff_t>(candidates),
                          costliest.end(), std::greater<>());
        bool moved = false;
        for (size_t c = 0; c < candidates && !moved; ++c) {
            std::vector<Colour> trial = palette;
            trial[leastNeeded] = histogram[costliest[c].second].Mean();
            for (int round = 0; round < SettleRounds; ++round) {
                MoveToMedians(histogram, trial);
            }
            const double trialTotal = TotalDistance(histogram, used, trial);
            if (trialTotal < total) {
                total = trialTotal;
                palette = std::move(trial);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
}

std::vector<Colour> ChoosePalette(const std::vector<Bin>& histogram, int colours) {
    std::vector<int> used;
    for (int b = 0; b < BinCount; ++b) {
        if (histogram[b].count > 0) {
            used.push_back(b);
        }
    }
    if (used.empty()) {
        return {Colour{0, 0, 0}};
    }
    std::vector<Box> boxes(1);
    boxes[0].bins = used;
    MeasureBox(histogram, boxes[0]);
    while (static_cast<int>(boxes.size()) < colours) {
        const auto worst = std::max_element(boxes.begin(), boxes.end(),
                                            [](auto& a, auto& b) { return a.error < b.error; });
        Box other;
        if (worst->error <= 0 || !SplitBox(histogram, *worst, other)) {
            break;
        }
        boxes.push_back(std::move(other));
    }
    std::vector<Colour> palette;
    for (const Box& box : boxes) {
        Bin total;
        for (const int b : box.bins) {
            total.count += histogram[b].count;
            for (int c = 0; c < 3; ++c) {
                total.sum[c] += histogram[b].sum[c];
            }
        }
        palette.push_back(total.Mean());
    }
    // Lloyd's refinement: each colour moves to the mean of the bins nearest to it.
    for (int round = 0; round < RefineRounds; ++round) {
        std::vector<Bin> members(palette.size());
        for (const Box& box : boxes) {
            for (const int b : box.bins) {
                Bin& into = members[Nearest(palette, histogram[b].Mean())];
                into.count += histogram[b].count;
                for (int c = 0; c < 3; ++c) {
                    into.sum[c] += histogram[b].sum[c];
                }
            }
        }
        bool moved = false;
        for (size_t i = 0; i < palette.size(); ++i) {
            if (members[i].count > 0) {
                const Colour mean = members[i].Mean();
                moved = moved || Distance(mean, palette[i]) > 1e-6;
                palette[i] = mean;
            }
        }
        if (!moved) {
            break;
        }
    }
    constexpr int MedianRounds = 6;
    for (int round = 0; round < MedianRounds; ++round) {
        MoveToMedians(histogram, palette);
    }
    MoveLeastNeededColours(histogram, used, palette);
    return palette;
}

uint8_t ToByte(double value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

QuantisedPicture QuantiseColours(const std::vector<uint8_t>& rgba, int width, int height,
                                 int colours, float dithering) {
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<Bin> histogram(BinCount);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &rgba[i * Channels];
        const int bin = ((p[0] >> (8 - BinBits)) << (2 * BinBits)) |
                        ((p[1] >> (8 - BinBits)) << BinBits) | (p[2] >> (8 - BinBits));
        histogram[bin].count += 1;
        for (int c = 0; c < 3; ++c) {
            histogram[bin].sum[c] += p[c];
            histogram[bin].squares += p[c] * p[c];
        }
    }
    std::vector<Colour> palette = ChoosePalette(histogram, std::clamp(colours, 1, 256));
    QuantisedPicture out;
    for (Colour& colour : palette) {
        colour = {static_cast<double>(ToByte(colour[0])), static_cast<double>(ToByte(colour[1])),
                  static_cast<double>(ToByte(colour[2]))};
        out.palette.push_back({ToByte(colour[0]), ToByte(colour[1]), ToByte(colour[2])});
    }
    // Floyd-Steinberg, left to right on even rows and back on odd ones; the error carried is
    // scaled by `dithering`.
    out.indices.assign(pixels, 0);
    std::vector<Colour> carried(static_cast<size_t>(width) + 2);
    std::vector<Colour> next(static_cast<size_t>(width) + 2);
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), Colour{});
        const bool forward = y % 2 == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < width; ++i) {
            const int x = forward ? i : width - 1 - i;
            const size_t at = static_cast<size_t>(y) * width + x;
            const uint8_t* p = &rgba[at * Channels];
            Colour wanted{};
            for (int c = 0; c < 3; ++c) {
                wanted[c] = std::clamp(p[c] + carried[x + 1][c], 0.0, 255.0);
            }
            const size_t index = Nearest(palette, wanted);
            out.indices[at] = static_cast<uint8_t>(index);
            for (int c = 0; c < 3; ++c) {
                const double error = (wanted[c] - palette[index][c]) * dithering;
                carried[x + 1 + step][c] += error * 7 / 16;
                next[x + 1 - step][c] += error * 3 / 16;
                next[x + 1][c] += error * 5 / 16;
                next[x + 1 + step][c] += error * 1 / 16;
            }
        }
        std::swap(carried, next);
    }
    return out;
}

}  // namespace glint
