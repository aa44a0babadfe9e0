// SPDX-License-Identifier: MIT
#include "display/raster/ClipRegion.h"
#include "display/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelloria;

namespace {

// Checks two halves of repainting after invalidation: what BeginPaint does to a surface and its
// image, and how ClipRegion splits overlapping rectangles into parts. Expected pixel counts are
// worked out by hand from the rectangles, which include their left and top edges but not their
// right and bottom ones.
constexpr std::uint32_t Grey = 0xc8c8c8;

int CountOf(const RasterImage& image, std::uint32_t colour)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            count += image.Pixel(x, y) == colour;
        }
    }
    return count;
}

// A paint after invalidation starts as a fresh device context would, whatever the
// surface drew before: white rectangles, a black pen at (0, 0), and nothing drawn
// outside the rectangles.
TEST(RasterPaint, BeginPaintErasesClipsAndStartsAfresh)
{
    RasterImage image(30, 20);
    image.Fill(image.Bounds(), Grey);
    RasterSurface surface(image);
    const Pen red{190, 0, 0};
    // Leaves a pen and a position behind, which BeginPaint has to drop.
    surface.SelectPen(&red);
    surface.MoveTo(7, 7);

    const std::vector<Rect> invalidated{{2, 2, 8, 6}, {6, 4, 12, 9}, {-5, 15, 3, 40}};
    surface.BeginPaint(invalidated);
    EXPECT_EQ(surface.CurrentPosition(), (Point{0, 0}));
    EXPECT_EQ(surface.SelectPen(nullptr), nullptr);
    // 6 by 4 plus 6 by 5, less the 2 by 2 they share, plus the 3 by 5 of the third rectangle that
    // lies in the image: 65.
    EXPECT_EQ(CountOf(image, RasterImage::White), 6 * 4 + 6 * 5 - 2 * 2 + 3 * 5);

    surface.MoveTo(0, 5);
    surface.LineTo(30, 5);
    // Row 5 crosses columns 2 to 7 of the first rectangle and 6 to 11 of the second, 10 columns
    // together.
    EXPECT_EQ(CountOf(image, 0x000000), 10);
    EXPECT_EQ(image.Pixel(1, 5), Grey);
    EXPECT_EQ(image.Pixel(2, 5), 0x000000u);
    EXPECT_EQ(image.Pixel(11, 5), 0x000000u);
    EXPECT_EQ(image.Pixel(12, 5), Grey);
}

struct RegionCase {
    const char* Name;
    std::vector<Rect> Rects;
    int Pixels;
};

// The parts never overlap and cover exactly the union within the bounds.
TEST(RasterPaint, ClipRegionPartsAreTheUnionWithoutOverlap)
{
    const Rect bounds{0, 0, 40, 30};
    const std::vector<RegionCase> cases{
        {"none", {}, 0},
        {"empty and inverted", {{5, 5, 5, 9}, {9, 9, 4, 4}}, 0},
        {"beyond the bounds", {{-10, -10, 5, 5}, {35, 25, 60, 60}}, 25 + 25},
        {"nested", {{0, 0, 20, 20}, {5, 5, 10, 10}}, 400},
        {"crossing", {{0, 10, 40, 15}, {10, 0, 15, 30}}, 200 + 150 - 25},
        {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 10, 20, 20}}, 400},
        {"repeated", {{3, 3, 8, 8}, {3, 3, 8, 8}}, 25},
    };
    for (const RegionCase& c : cases) {
        const ClipRegion region(c.Rects, bounds);
        // Counts how many parts cover each pixel: 2 would be an overlap.
        std::vector<int> cover(40 * 30, 0);
        for (const Rect& part : region.Parts()) {
            EXPECT_LT(part.Left, part.Right) << c.Name;
            EXPECT_LT(part.Top, part.Bottom) << c.Name;
            for (int y = part.Top; y < part.Bottom; ++y) {
                for (int x = part.Left; x < part.Right; ++x) {
                    ++cover[static_cast<std::size_t>(y * 40 + x)];
                }
            }
        }
        int covered = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int n = cover[static_cast<std::size_t>(y * 40 + x)];
                EXPECT_LE(n, 1) << c.Name << " at " << x << "," << y;
                bool inside = false;
                // Half-open test on the original rectangles; an empty or inverted one holds no
                // pixel.
                for (const Rect& r : c.Rects) {
                    inside = inside || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
                }
                EXPECT_EQ(n >= 1, inside) << c.Name << " at " << x << "," << y;
                covered += n >= 1;
            }
        }
        // Compares the total with the area worked out by hand, so that the loop above is not the
        // sole judge: the crossing bands give 200 + 150 - 25 = 325.
        EXPECT_EQ(covered, c.Pixels) << c.Name;
    }
    // Both span columns 0 to 39 and touch at y 10, so they must come back as one part.
    const std::vector<Rect> stacked{{0, 0, 40, 10}, {0, 10, 40, 30}};
    EXPECT_EQ(ClipRegion(stacked, bounds).Parts().size(), 1u) << "equal bands merge";
}

} // namespace
