// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace glint::test {

// 640 x 480 opaque RGBA frames painted pixel by pixel: pictures for the quantiser's tests and
// its benchmark.
inline constexpr int PaintedWidth = 640;
inline constexpr int PaintedHeight = 480;

using PaintedFrame = std::vector<uint8_t>;
// The colour of pixel (x, y) in red, green, blue; each rounded and held to 0-255.
using Paint = std::function<std::array<double, 3>(int x, int y)>;

PaintedFrame PaintFrame(const Paint& paint);

// A 3 x 3 box blur, the edge pixels kept: the soft edges of a resized screenshot.
PaintedFrame Blurred(const PaintedFrame& frame);

}  // namespace glint::test
