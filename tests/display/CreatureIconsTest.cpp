// SPDX-License-Identifier: MIT
#include "display/qt/CreatureIcons.h"
#include "display/ScenePainter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace pelloria;

namespace {

// Checks the creature pictures pixel by pixel against a disc shape, palettes and eye positions
// written down here. Each IconCase ties an icon number to the set and heading it has to show, and
// the parameterised tests run once per case: the fixture turns the picture into an ARGB32 image,
// InDisc says which pixels belong to the ball, and PaletteOf says which colours may appear there.
// The plain tests compare pictures with each other, ask for unknown numbers, and sample the
// application icon at two sizes.
constexpr int DiscRows[16] = {6, 10, 12, 14, 14, 16, 16, 16, 16, 16, 16, 14, 14, 12, 10, 6};

// The disc fills the upper left 16 by 16 of the picture, so anything past that is outside; the
// range check also keeps DiscRows from being read out of bounds.
bool InDisc(int col, int row)
{
    if (row < 0 || row >= 16 || col < 0 || col >= 16) {
        return false;
    }
    // Each row is centred: row 0 is 6 wide, so left is (16 - 6) / 2 = 5 and the disc covers
    // columns 5 to 10; rows 5 to 10 are 16 wide and start at column 0.
    const int left = (16 - DiscRows[row]) / 2;
    return col >= left && col < left + DiscRows[row];
}

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb BrightGreen = qRgb(0, 255, 0);
const QRgb DarkGreen = qRgb(0, 128, 0);
const QRgb BrightRed = qRgb(255, 0, 0);
const QRgb DarkRed = qRgb(128, 0, 0);

enum class Set { PBowl, CBowl4, CBowl3 };

struct IconCase {
    IconId Id;
    Set Kind;
    bool Left;
    bool Up;
};

std::string Name(const IconCase& c)
{
    // Indexed by the value of Kind, so the order must follow the enumerators of Set.
    const char* set[] = {"PBowl", "CBowl4", "CBowl3"};
    return std::string(set[static_cast<int>(c.Kind)]) + (c.Up ? "Up" : "Down") +
           (c.Left ? "Left" : "Right");
}

void PrintTo(const IconCase& c, std::ostream* os)
{
    *os << Name(c) << " " << c.Id;
}

// Opaque colours, since pixels are compared with their alpha byte set to ff. Shadow may hold two,
// while Bottom is the single colour wanted in the lowest row.
struct Palette {
    QRgb Body;
    std::set<QRgb> Shadow;
    QRgb Bottom;
};

Palette PaletteOf(Set kind)
{
    switch (kind) {
    case Set::PBowl:
        return {BrightGreen, {DarkGreen, Black}, Black};
    case Set::CBowl4:
        return {BrightRed, {DarkRed}, DarkRed};
    case Set::CBowl3:
        return {DarkRed, {Black}, Black};
    }
    return {};
}

class CreaturePictureTest : public ::testing::TestWithParam<IconCase> {
protected:
    QImage Image() const
    {
        return icons.Picture(GetParam().Id).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    CreatureIcons icons;
};

// Covers the full 32 by 32, so it also shows that the three quarters outside the upper left one
// are empty and that the rim has no half-transparent pixels.
TEST_P(CreaturePictureTest, OnlyTheDiscIsOpaque)
{
    const QImage image = Image();
    ASSERT_EQ(image.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            EXPECT_EQ(alpha, InDisc(x, y) ? 255 : 0) << x << "," << y;
        }
    }
}

TEST_P(CreaturePictureTest, ColoursOfItsSet)
{
    const QImage image = Image();
    const Palette palette = PaletteOf(GetParam().Kind);
    int body = 0;
    int shadow = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!InDisc(x, y)) {
                continue;
            }
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            // Eyes lie in rows 4 to 6. Where Shadow includes black, the four pupil pixels are
            // counted as shadow; otherwise they reach the last branch, as the white ones do, which
            // accepts them in these rows alone.
            const bool eye = y >= 4 && y <= 6;
            if (pixel == palette.Body) {
                ++body;
            } else if (palette.Shadow.count(pixel) != 0) {
                ++shadow;
            } else {
                EXPECT_TRUE(eye && (pixel == White || pixel == Black))
                    << x << "," << y << " " << std::hex << pixel;
            }
        }
    }
    // The disc has 208 pixels, 12 of them eyes, so the body must fill about half, and the shadow
    // must exceed what the pupils alone could add.
    EXPECT_GT(body, 100);
    EXPECT_GT(shadow, 15);
    for (int x = 5; x <= 10; ++x) {
        EXPECT_EQ(image.pixel(x, 15) | 0xff000000u, palette.Bottom) << x;
    }
    // The upper-left rim has neither outline nor highlight.
    for (const QPoint p : {QPoint(5, 0), QPoint(3, 1), QPoint(1, 3), QPoint(0, 5)}) {
        EXPECT_EQ(image.pixel(p) | 0xff000000u, palette.Body) << p.x() << "," << p.y();
    }
}

TEST_P(CreaturePictureTest, EyesLookWhereItHeads)
{
    const IconCase& c = GetParam();
    const QImage image = Image();
    // Each eye is two columns wide and starts here: at 3 and 7 when heading left, at 7 and 11 when
    // heading right.
    const int firstColumns[2] = {c.Left ? 3 : 7, c.Left ? 7 : 11};
    std::set<std::pair<int, int>> eyePixels;
    for (const int first : firstColumns) {
        // The pupil sits in the eye's leading column and in two of its three rows: heading down
        // and right gives columns 8 and 12, rows 5 and 6.
        const int pupilColumn = c.Left ? first : first + 1;
        for (int y = 4; y <= 6; ++y) {
            for (int x = first; x <= first + 1; ++x) {
                eyePixels.insert({x, y});
                const bool pupil = x == pupilColumn && (c.Up ? y <= 5 : y >= 5);
                EXPECT_EQ(image.pixel(x, y) | 0xff000000u, pupil ? Black : White) << x << "," << y;
            }
        }
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (InDisc(x, y) && eyePixels.count({x, y}) == 0) {
                EXPECT_NE(image.pixel(x, y) | 0xff000000u, White) << x << "," << y;
            }
        }
    }
}

// The flags are Left, then Up: DL is {true, false} and UR is {false, true}. Swapping them would
// make the eye test look for the wrong heading.
INSTANTIATE_TEST_SUITE_P(Twelve, CreaturePictureTest,
                         ::testing::Values(IconCase{IDI_PBOWL_UL, Set::PBowl, true, true},
                                           IconCase{IDI_PBOWL_DL, Set::PBowl, true, false},
                                           IconCase{IDI_PBOWL_UR, Set::PBowl, false, true},
                                           IconCase{IDI_PBOWL_DR, Set::PBowl, false, false},
                                           IconCase{IDI_CBOWL4_UL, Set::CBowl4, true, true},
                                           IconCase{IDI_CBOWL4_DL, Set::CBowl4, true, false},
                                           IconCase{IDI_CBOWL4_UR, Set::CBowl4, false, true},
                                           IconCase{IDI_CBOWL4_DR, Set::CBowl4, false, false},
                                           IconCase{IDI_CBOWL3_UL, Set::CBowl3, true, true},
                                           IconCase{IDI_CBOWL3_DL, Set::CBowl3, true, false},
                                           IconCase{IDI_CBOWL3_UR, Set::CBowl3, false, true},
                                           IconCase{IDI_CBOWL3_DR, Set::CBowl3, false, false}),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             return Name(info.param);
                         });

TEST(CreatureIcons, StateThreePicturesAreStateFourOneShadeDarker)
{
    const CreatureIcons icons;
    const std::pair<IconId, IconId> pairs[] = {{IDI_CBOWL4_UL, IDI_CBOWL3_UL},
                                               {IDI_CBOWL4_DL, IDI_CBOWL3_DL},
                                               {IDI_CBOWL4_UR, IDI_CBOWL3_UR},
                                               {IDI_CBOWL4_DR, IDI_CBOWL3_DR}};
    for (const auto& [bright, dark] : pairs) {
        const QImage four = icons.Picture(bright).toImage().convertToFormat(QImage::Format_ARGB32);
        // Becomes the expected picture: each red moves one step down, bright to dark and dark to
        // black, with its alpha kept; other colours, eyes included, stay.
        QImage darkened = four;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = four.pixel(x, y);
                if ((pixel | 0xff000000u) == BrightRed) {
                    darkened.setPixel(x, y, (pixel & 0xff000000u) | (DarkRed & 0xffffffu));
                } else if ((pixel | 0xff000000u) == DarkRed) {
                    darkened.setPixel(x, y, (pixel & 0xff000000u) | (Black & 0xffffffu));
                }
            }
        }
        EXPECT_EQ(icons.Picture(dark).toImage().convertToFormat(QImage::Format_ARGB32), darkened)
            << dark;
    }
}

TEST(CreatureIcons, OtherNumbersGiveANullPicture)
{
    const CreatureIcons icons;
    EXPECT_TRUE(icons.Picture(128).isNull());
    EXPECT_TRUE(icons.Picture(0).isNull());
    EXPECT_FALSE(icons.Picture(IDI_CBOWL3_DR).isNull());
}

TEST(CreatureIcons, ApplicationIconIsAGreenBallUnderARedOne)
{
    const QIcon icon = CreatureIcons::ApplicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // Checked first because QIcon::pixmap may return a smaller picture than asked for when a size
    // is absent.
    ASSERT_TRUE(sizes.contains(QSize(16, 16)));
    ASSERT_TRUE(sizes.contains(QSize(32, 32)));
    for (const int size : {16, 32}) {
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        // A quarter of the size scales the sample points: 16 gives (5, 5) and (11, 11), 32 gives
        // (9, 9) and (23, 23).
        const int q = size / 4;
        EXPECT_EQ(image.pixel(q + 1, q + 1) | 0xff000000u, BrightGreen) << size;
        EXPECT_EQ(image.pixel(3 * q - 1, 3 * q - 1) | 0xff000000u, BrightRed) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size - 1, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0) << size;
        int white = 0;
        int darkGreen = 0;
        int darkRed = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    continue;
                }
                white += (pixel | 0xff000000u) == White;
                darkGreen += (pixel | 0xff000000u) == DarkGreen;
                darkRed += (pixel | 0xff000000u) == DarkRed;
            }
        }
        EXPECT_GE(white, 2) << size;
        EXPECT_GE(darkGreen, 1) << size;
        EXPECT_GE(darkRed, 5) << size;
    }
}

} // namespace
