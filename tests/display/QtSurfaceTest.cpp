// SPDX-License-Identifier: MIT
#include "display/qt/QtSurface.h"
#include "EmptyPools.h"
#include "display/ScenePainter.h"
#include "display/qt/CreatureIcons.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace pelloria;

namespace {

// Draws through QtSurface onto in-memory images and compares single pixels and pixel counts. Draw
// wraps a fresh image, painter and surface around the calls a test passes in and hands back the
// finished image, which At and Changed then read. The first tests pin down lines, pens, text and
// icons; PaintedSceneTest builds on them by setting up a world with empty pools and painting it
// whole, so its expected coordinates rely on the line rule checked earlier: the start is drawn,
// the end is not.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
// Neither white nor black, so that both the text's white box and its black strokes stand out from
// it.
const QRgb Grey = qRgb(200, 200, 200);

class QtSurfaceTest : public ::testing::Test {
protected:
    // Draws on a fresh image filled with `background` and returns it.
    QImage Draw(const std::function<void(QtSurface&)>& draw, QRgb background = White,
                QSize size = QSize(920, 690))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        QtSurface surface(painter, icons);
        draw(surface);
        painter.end();
        return image;
    }

    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

    // Pixels in the rectangle that differ from `background`.
    static int Changed(const QImage& image, QRect area, QRgb background)
    {
        int changed = 0;
        // QRect's bottom() and right() are the last row and column inside, hence <=. The area must
        // lie within the image.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                changed += At(image, x, y) != background;
            }
        }
        return changed;
    }

    CreatureIcons icons;
};

struct LineCase {
    QPoint From;
    QPoint To;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << "from " << c.From.x() << "," << c.From.y() << " to " << c.To.x() << "," << c.To.y();
}

class LineEndTest : public QtSurfaceTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEndTest, DrawsTheStartAndLeavesOutTheEnd)
{
    const LineCase& c = GetParam();
    const Pen green{0, 190, 0};
    const QImage image = Draw(
        [&](QtSurface& s) {
            s.SelectPen(&green);
            s.MoveTo(c.From.x(), c.From.y());
            s.LineTo(c.To.x(), c.To.y());
            // The position moves to the end although that pixel stays blank; a following LineTo
            // starts there and fills it.
            EXPECT_EQ(s.CurrentPosition(), (Point{c.To.x(), c.To.y()}));
        },
        White, QSize(64, 64));
    const QPoint d = c.To - c.From;
    // One pixel per step along the longer axis: from (19, 30) to (20, 5) is max(1, 25) = 25
    // pixels. Counting over the whole image also rules out stray pixels and thicker lines.
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    EXPECT_EQ(At(image, c.From.x(), c.From.y()), qRgb(0, 190, 0));
    EXPECT_EQ(At(image, c.To.x(), c.To.y()), White);
    EXPECT_EQ(Changed(image, image.rect(), White), steps);
}

// Both directions along each axis, diagonals, a single step and two steep lines, as leaving out
// the end must not depend on direction.
INSTANTIATE_TEST_SUITE_P(
    Directions, LineEndTest,
    ::testing::Values(LineCase{{10, 20}, {40, 20}}, LineCase{{40, 21}, {10, 21}},
                      LineCase{{20, 10}, {20, 50}}, LineCase{{21, 50}, {21, 10}},
                      LineCase{{10, 10}, {30, 30}}, LineCase{{30, 10}, {10, 30}},
                      LineCase{{19, 30}, {20, 30}}, LineCase{{19, 30}, {20, 5}},
                      LineCase{{19, 30}, {20, 59}}));

// Start and end are the same pixel, and the end is left out, so nothing remains.
TEST_F(QtSurfaceTest, ZeroLengthLineDrawsNothing)
{
    const QImage image = Draw([](QtSurface& s) {
        s.MoveTo(5, 5);
        s.LineTo(5, 5);
    });
    EXPECT_EQ(Changed(image, image.rect(), White), 0);
}

TEST_F(QtSurfaceTest, PensAreSolidOnePixelAndTheInitialPenIsBlack)
{
    const Pen red{190, 0, 0};
    const QImage image = Draw([&](QtSurface& s) {
        EXPECT_EQ(s.CurrentPosition(), (Point{0, 0}));
        s.LineTo(0, 10);
        EXPECT_EQ(s.SelectPen(&red), nullptr);
        s.MoveTo(10, 0);
        s.LineTo(10, 10);
        // SelectPen returns the pen it replaces; a null pen stands for the initial black one.
        EXPECT_EQ(s.SelectPen(nullptr), &red);
        s.MoveTo(20, 0);
        s.LineTo(20, 10);
    });
    EXPECT_EQ(At(image, 0, 5), Black);
    EXPECT_EQ(At(image, 10, 5), qRgb(190, 0, 0));
    EXPECT_EQ(At(image, 20, 5), Black);
    EXPECT_EQ(At(image, 11, 5), White);
    EXPECT_EQ(At(image, 9, 5), White);
}

TEST_F(QtSurfaceTest, TextHasItsTopAtYOnAnOpaqueWhiteBox)
{
    const Pen red{190, 0, 0};
    const QImage image = Draw(
        [&](QtSurface& s) {
            s.SelectPen(&red);
            // The leading spaces put blank box at the left edge, so (50, 120) must be white rather
            // than part of a glyph.
            s.TextOut(50, 120, "  7");
            s.MoveTo(50, 200);
            s.LineTo(60, 200);
        },
        Grey);
    EXPECT_EQ(At(image, 50, 120), White);
    EXPECT_EQ(At(image, 50, 119), Grey);
    EXPECT_EQ(At(image, 49, 120), Grey);
    const QRect strip(40, 100, 100, 50);
    int black = 0;
    int red190 = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            const QRgb pixel = At(image, x, y);
            // Counts exact colours, so blended edge pixels fall in neither count. Text must be
            // black even while a red pen is selected, and the line drawn afterwards must still be
            // red.
            black += pixel == Black;
            red190 += pixel == qRgb(190, 0, 0);
            if (pixel != Grey) {
                EXPECT_TRUE(y >= 120 && y < 140 && x >= 50) << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 5);
    EXPECT_EQ(red190, 0);
    EXPECT_EQ(At(image, 55, 200), qRgb(190, 0, 0));
}

TEST_F(QtSurfaceTest, DefaultFontIsFixedAndFitsTheLegend)
{
    const QFont font = QtSurface::DefaultFont();
    // QFontInfo reports the font in use, not the one asked for, so a substitute fails here.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    const QFontMetrics metrics(font);
    EXPECT_LE(metrics.height(), 20);

    const QImage image = Draw([](QtSurface& s) { s.TextOut(430, 120, "8888888"); }, Grey);
    // Seven digits from x 430 must end before x 490 and stay in rows 120 to 139, clear of the
    // frame line that the scene has at y 140.
    EXPECT_EQ(Changed(image, QRect(490, 100, 430, 60), Grey), 0);
    EXPECT_GT(Changed(image, QRect(430, 120, 60, 20), Grey), 0);
    EXPECT_EQ(Changed(image, QRect(0, 140, 920, 20), Grey), 0);
}

TEST_F(QtSurfaceTest, IconsAreDrawnWholeWithTransparency)
{
    const QImage image = Draw([](QtSurface& s) {
        s.MoveTo(0, 10);
        s.LineTo(100, 10);
        s.DrawIcon(40, 0, IDI_CBOWL4_DL);
        // Partly off the left edge: image column 0 shows picture column 8.
        s.DrawIcon(-8, 50, IDI_PBOWL_UL);
        s.DrawIcon(60, 60, 9999);
    });
    const QImage picture =
        icons.Picture(IDI_CBOWL4_DL).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb source = picture.pixel(x, y);
            // What a transparent pixel must leave visible: the line in row 10, white elsewhere.
            const QRgb under = y == 10 ? Black : White;
            EXPECT_EQ(At(image, 40 + x, y), qAlpha(source) == 255 ? source | 0xff000000u : under)
                << x << "," << y;
        }
    }
    EXPECT_EQ(At(image, 0, 50 + 7), qRgb(0, 255, 0));
    EXPECT_EQ(Changed(image, QRect(60, 60, 32, 32), White), 0);
}

class PaintedSceneTest : public QtSurfaceTest {
protected:
    PaintedSceneTest()
    {
        world.InitDefaults();
        world.Seed(SEED_INITIAL);
        // Emptied last, so that the picture shows just the creatures a test places.
        test::EmptyPools(world);
    }

    QImage Paint()
    {
        return Draw([&](QtSurface& s) {
            s.MoveTo(3, 4);
            PaintScene(world, s, pens);
            EXPECT_EQ(s.CurrentPosition(), (Point{3, 4}));
        });
    }

    // Declared before world, which is constructed with it: members are initialised in this order.
    ManualClock clock{1700000000};
    CBowlWorld world{clock};
    ScenePens pens;
};

TEST_F(PaintedSceneTest, FrameAndAxesOnExactPixels)
{
    const QImage image = Paint();
    for (int y = 140; y < 470; ++y) {
        ASSERT_EQ(At(image, 20, y), Black) << y;
        ASSERT_EQ(At(image, 620, y), Black) << y;
    }
    for (int x = 20; x < 620; ++x) {
        ASSERT_EQ(At(image, x, 140), Black) << x;
        ASSERT_EQ(At(image, x, 470), Black) << x;
        ASSERT_EQ(At(image, x, 110), Black) << x;
    }
    // The frame's lower right corner and the right end of the axis stay white, as lines running
    // right or down leave out their last pixel.
    EXPECT_EQ(At(image, 620, 470), White);
    EXPECT_EQ(At(image, 620, 110), White);
    EXPECT_EQ(At(image, 20, 109), Black);
    EXPECT_EQ(At(image, 20, 30), Black);
    EXPECT_EQ(At(image, 19, 300), White);
    EXPECT_EQ(At(image, 21, 300), White);
    EXPECT_EQ(At(image, 300, 139), White);
    EXPECT_EQ(At(image, 300, 141), White);
    EXPECT_EQ(At(image, 621, 300), White);
    EXPECT_EQ(At(image, 300, 471), White);
}

TEST_F(PaintedSceneTest, CreaturesGraphAndLegendWhereTheyBelong)
{
    world.StepCount = 10; // 3 graph points
    world.GraphScale = GRAPH_SCALE_100;
    // At this scale a value lies that many pixels above the axis at y 110, one column per point
    // from x 20: 30 gives y 80, 50 gives 60, and 10 gives 100. The first number is the green line,
    // the second the red.
    world.History[0] = {30, 10};
    world.History[1] = {30, 10};
    world.History[2] = {50, 10};
    world.PBowls[0].Alive = true;
    world.PBowls[0].SetPosition(4, 300); // half over the left frame edge
    // The velocity's signs choose the picture: negative on both axes is up and left.
    world.PBowls[0].SetVelocity(-2, -2);
    world.CBowls[0].Init();
    world.CBowls[0].SetPosition(300, 300);
    world.CBowls[0].SetVelocity(2, 2);

    const QImage image = Paint();

    // Down-right CBOWL, bright red: eyes in columns 7-8 and 11-12, pupils low right.
    EXPECT_EQ(At(image, 300 + 5, 300), qRgb(255, 0, 0));
    EXPECT_EQ(At(image, 300 + 7, 300 + 4), White);
    EXPECT_EQ(At(image, 300 + 8, 300 + 5), Black);
    EXPECT_EQ(At(image, 300 + 8, 300 + 6), Black);
    EXPECT_EQ(At(image, 300 + 12, 300 + 6), Black);
    EXPECT_EQ(At(image, 300 + 11, 300 + 6), White);
    // Just outside the disc: column 16, and column 4 of row 0, where the disc starts at column 5.
    EXPECT_EQ(At(image, 300 + 16, 300 + 8), White);
    EXPECT_EQ(At(image, 300 + 4, 300), White);

    // Up-left PBOWL: its disc covers x 4..19, the frame line at x 20 shows through.
    EXPECT_EQ(At(image, 4 + 3, 300 + 4), Black);
    EXPECT_EQ(At(image, 4 + 4, 300 + 4), White);
    EXPECT_EQ(At(image, 4 + 3, 300 + 6), White);
    EXPECT_EQ(At(image, 4 + 1, 300 + 8), qRgb(0, 255, 0));
    EXPECT_EQ(At(image, 20, 300 + 8), Black);

    // Green line: rises at x 20 to y 80, steps to (21,80), rises to the point at (22,60).
    const QRgb green = qRgb(0, 190, 0);
    const QRgb red = qRgb(190, 0, 0);
    EXPECT_EQ(At(image, 20, 81), green);
    EXPECT_EQ(At(image, 20, 80), green);
    EXPECT_EQ(At(image, 20, 79), Black); // the axis, drawn before the graph
    EXPECT_EQ(At(image, 21, 80), green);
    EXPECT_EQ(At(image, 22, 61), green);
    EXPECT_EQ(At(image, 22, 60), White);
    // The red line is drawn after the green one and covers it where they meet.
    EXPECT_EQ(At(image, 20, 101), red);
    EXPECT_EQ(At(image, 20, 110), red);
    EXPECT_EQ(At(image, 21, 100), red);
    EXPECT_EQ(At(image, 22, 100), White);

    // Legend: the up-left PBOWL picture at (30,120), texts in black on white.
    EXPECT_EQ(At(image, 30 + 3, 120 + 4), Black);
    EXPECT_EQ(At(image, 30 + 5, 120), qRgb(0, 255, 0));
    EXPECT_EQ(At(image, 100 + 5, 120), qRgb(255, 0, 0));
    EXPECT_EQ(At(image, 170 + 5, 120), qRgb(128, 0, 0));
    EXPECT_GT(Changed(image, QRect(350, 120, 40, 20), White), 0);
    EXPECT_GT(Changed(image, QRect(430, 120, 60, 20), White), 0);
    // Legend text stays left of x 490, in the strip between the axis and the frame.
    EXPECT_EQ(Changed(image, QRect(490, 111, 400, 28), White), 0);
}

} // namespace
