// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PreviewPlacement.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

// The window's frame less a 640 x 480 picture: borders, title bar, slider and status lines.
constexpr ScreenSize Chrome{40, 160};

// Rectangles are given as x, y, width and height. The preview's size includes its frame: at scale
// 1 it is 640 + 40 = 680 by 480 + 160 = 640, at half scale 320 + 40 = 360 by 240 + 160 = 400.
struct PlacementCase {
    const char* name;
    ScreenRect available;
    ScreenRect dialog;
    ScreenRect dialogAfter;
    ScreenRect preview;
    double scale;
};

// Found by use: at 1280 x 1024 the preview covered the dialog from x 362 on, and at scale 2 on
// 2520 x 1320 (1260 x 660 in the toolkit's pixels) by 280 pixels.
TEST(PreviewPlacement, ThePreviewCoversNoPartOfTheDialogAndShowsThePictureAt1To1WhereItFits) {
    // The windows keep 8 pixels apart: on the right, 720 + 480 + 8 = 1208. When the dialog has to
    // move, the pair is centred: 480 + 8 + 680 = 1168 leaves 112 of 1280, so the dialog goes to 56
    // and the preview to 544. At 660 pixels high the preview moves up to 660 - 640 = 20.
    const PlacementCase cases[] = {
        {"room on the right",
         {0, 0, 1920, 1080},
         {720, 350, 480, 380},
         {720, 350, 480, 380},
         {1208, 350, 680, 640},
         1.0},
        {"room on the left only",
         {0, 0, 1920, 1080},
         {1300, 100, 480, 380},
         {1300, 100, 480, 380},
         {612, 100, 680, 640},
         1.0},
        {"room below only",
         {0, 0, 1000, 1200},
         {100, 20, 480, 380},
         {100, 20, 480, 380},
         {100, 408, 680, 640},
         1.0},
        {"1280 x 1024: the dialog moves aside",
         {0, 0, 1280, 1024},
         {400, 322, 480, 380},
         {56, 322, 480, 380},
         {544, 322, 680, 640},
         1.0},
        {"scale 2 on 2520 x 1320",
         {0, 0, 1260, 660},
         {390, 140, 480, 380},
         {46, 140, 480, 380},
         {534, 20, 680, 640},
         1.0},
        {"1024 x 768: half size beside the moved dialog",
         {0, 0, 1024, 768},
         {272, 194, 480, 380},
         {88, 194, 480, 380},
         {576, 194, 360, 400},
         0.5},
        {"a screen with a panel at the top",
         {0, 30, 1280, 994},
         {400, 322, 480, 380},
         {56, 322, 480, 380},
         {544, 322, 680, 640},
         1.0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewPlacement placed = PlacePreview(c.dialog, Chrome, c.available);
        EXPECT_EQ(placed.dialog, c.dialogAfter);
        EXPECT_EQ(placed.preview, c.preview);
        EXPECT_EQ(placed.pictureScale, c.scale);
        // Checked apart from the table, so a wrong expected rectangle cannot hide an overlap.
        EXPECT_FALSE(placed.preview.Overlaps(placed.dialog));
    }
}

TEST(PreviewPlacement, AScreenTooSmallForBothStillKeepsThePreviewOnIt) {
    const ScreenRect available{0, 0, 640, 480};
    // Even at a quarter the preview is 200 x 280, and 480 + 8 + 200 = 688 exceeds 640, so an
    // overlap is accepted here and only the screen edges are checked.
    const PreviewPlacement placed = PlacePreview({80, 50, 480, 380}, Chrome, available);
    EXPECT_GE(placed.preview.x, 0);
    EXPECT_LE(placed.preview.Right(), 640);
    EXPECT_LE(placed.preview.Bottom(), 480);
    EXPECT_EQ(placed.pictureScale, 0.25);
}

TEST(PreviewPlacement, ThePictureIsDrawnAtWholeFactorsOrWholeFractions) {
    // The tighter of width / 640 and height / 480 decides. 2000 x 961 allows 3.1 and 2.002, which
    // gives 2; 319 x 240 needs a reduction by 2.006, which goes up to 3 and gives 1/3. An empty
    // area gives 0.
    const struct {
        int width, height;
        double scale;
    } cases[] = {
        {640, 480, 1.0}, {1279, 960, 1.0}, {1280, 960, 2.0},    {2000, 961, 2.0}, {639, 480, 0.5},
        {423, 317, 0.5}, {320, 240, 0.5},  {319, 240, 1.0 / 3}, {0, 480, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PictureScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace glint
