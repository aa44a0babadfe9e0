// SPDX-License-Identifier: MIT
#include "display/raster/RasterSurface.h"

#include "RecordingSurface.h"
#include "display/ScenePainter.h"
#include "display/qt/CreatureIcons.h"
#include "display/qt/QtSurface.h"
#include "model/CBowlWorld.h"
#include "model/Clock.h"
#include "model/RepaintSink.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using namespace pelloria;

namespace {

using Calls = std::vector<RecordingSurface::Call>;

// Feeds a recorded paint to another surface, call by call and in order, because MoveTo and
// SelectPen set state that later LineTo calls use. One recording serves both surfaces: PaintScene
// takes one from each living CBowl's Life, so painting the world once per surface would give two
// different scenes.
void Replay(const Calls& calls, DrawingSurface& surface)
{
    for (const RecordingSurface::Call& call : calls) {
        switch (call.Kind) {
        case RecordingSurface::Op::SelectPen:
            // The call holds a pointer to the pen, or null for the surface's own pen, so the pens
            // used while recording must still exist when the calls are replayed.
            surface.SelectPen(call.PenSelected);
            break;
        case RecordingSurface::Op::MoveTo:
            surface.MoveTo(call.X, call.Y);
            break;
        case RecordingSurface::Op::LineTo:
            surface.LineTo(call.X, call.Y);
            break;
        case RecordingSurface::Op::DrawIcon:
            surface.DrawIcon(call.X, call.Y, call.Icon);
            break;
        case RecordingSurface::Op::TextOut:
            surface.TextOut(call.X, call.Y, call.Text);
            break;
        }
    }
}

// Right and Bottom are exclusive here, so their differences from Left and Top are the width and
// height: {3, 2, 15, 12} becomes 12 by 10 pixels at (3, 2), with x running from 3 to 14.
QRect ToQRect(const Rect& r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The same picture kept twice, as an RGB32 QImage drawn through QtSurface and as a
// RasterImage drawn through RasterSurface, both painted as the window's platform
// paints: the invalidated rectangles are erased to white and the paint is clipped
// to their union.
class TwoPictures {
public:
    // Both pictures start from the same colour, so pixels that no paint reaches compare as equal.
    TwoPictures(int width, int height, std::uint32_t background)
        : QtPicture(width, height, QImage::Format_RGB32), Raster(width, height), Surface(Raster)
    {
        // fromRgb ignores the top byte and makes the colour opaque, so a plain 0xRRGGBB value such
        // as Grey works here.
        QtPicture.fill(QColor::fromRgb(background));
        Raster.Fill(Raster.Bounds(), background);
    }

    // Draws one paint into both pictures. The Qt side does the erasing and clipping by hand, while
    // the raster side gets the same rectangles through BeginPaint. Successive calls build on the
    // pixels left by earlier ones, so a difference outside the current rectangles stays visible.
    void Paint(const std::vector<Rect>& invalidated, const Calls& calls)
    {
        QPainter painter(&QtPicture);
        QRegion region;
        for (const Rect& r : invalidated) {
            painter.fillRect(ToQRect(r), Qt::white);
            // Uniting the rectangles makes overlaps count once, so drawing in an area shared by
            // two rectangles is not done twice.
            region += ToQRect(r);
        }
        // The clip is set only after the loop, since the region is not complete until the last
        // rectangle has been added.
        painter.setClipRegion(region);
        QtSurface qtSurface(painter, Icons);
        Replay(calls, qtSurface);
        painter.end();

        Surface.BeginPaint(invalidated);
        Replay(calls, Surface);
    }

    // Invalidating the whole picture erases the constructor's background to white; the background
    // survives only where a smaller clip leaves it alone.
    void PaintWhole(const Calls& calls) { Paint({Raster.Bounds()}, calls); }

    // Empty when the pictures are equal; otherwise the count of differing pixels
    // and the first of them in reading order.
    std::string Differences() const
    {
        int count = 0;
        std::string first;
        for (int y = 0; y < Raster.Height(); ++y) {
            for (int x = 0; x < Raster.Width(); ++x) {
                // pixel() returns an alpha byte above the colour, so opaque white reads as
                // 0xffffffff and is cut to 0xffffff. The raster value is compared as it is, which
                // requires its top byte to be zero.
                const std::uint32_t qt = QtPicture.pixel(x, y) & 0xffffffu;
                const std::uint32_t raster = Raster.Pixel(x, y);
                // count++ runs only for a differing pixel, so it counts them all, while the text
                // is built just for the first one.
                if (qt != raster && count++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "first at (%d, %d): Qt %06x, raster %06x", x,
                                  y, static_cast<unsigned>(qt), static_cast<unsigned>(raster));
                    first = text;
                }
            }
        }
        return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
    }

private:
    CreatureIcons Icons;
    QImage QtPicture;
    RasterImage Raster;
    // Declared after Raster because it is constructed from it, and members are initialised in the
    // order of their declaration.
    RasterSurface Surface;
};

// Differs from the white of the erase, so a surface that erases too much or too little shows up in
// the comparison.
constexpr std::uint32_t Grey = 0xc8c8c8;

// Gathers the rectangles of a step so that they can serve as the clip of the next paint. It never
// empties itself; the caller clears Rects before each step.
class CollectingSink final : public RepaintSink {
public:
    void RequestRepaint(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) override
    {
        Rects.push_back({left, top, right, bottom});
    }
    std::vector<Rect> Rects;
};

// One set of world settings for a run. The cases below fill it by position, so the order of the
// fields matters.
struct RunCase {
    const char* Name;
    std::int32_t FrameSize;
    std::int32_t GraphScale;
    std::int32_t Steps;
    std::int32_t PBowlLimit;
    std::int32_t PBowlInitialCount;
    std::int32_t CBowlInitialCount;
    std::int32_t CBowlSpeed;
    std::int32_t CBowlInitialLife;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter in
// messages.
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SceneRunTest : public ::testing::TestWithParam<RunCase> {};

// A run painted step by step into both pictures, each step's paint clipped to the
// rectangles the step asked to repaint, so creatures crossing the arena's edge are
// cut as on screen and what lies outside keeps older paints.
TEST_P(SceneRunTest, EveryPaintGivesTheSamePixels)
{
    const RunCase& c = GetParam();
    constexpr std::int64_t Start = 1700000041;
    ManualClock clock(Start);
    CBowlWorld world(clock);
    // The defaults come first so that the settings of the case replace them, and the seeding comes
    // last so that it sees the final settings.
    world.InitDefaults();
    world.SetFrameSize(c.FrameSize);
    world.GraphScale = c.GraphScale;
    world.StepInterval = 10;
    world.PBowlLimit = c.PBowlLimit;
    world.PBowlInitialCount = c.PBowlInitialCount;
    world.CBowlInitialCount = c.CBowlInitialCount;
    world.CBowlSpeed = c.CBowlSpeed;
    world.CBowlInitialLife = c.CBowlInitialLife;
    world.Seed(SEED_RESET);

    const ScenePens pens;
    const bool large = c.FrameSize == FRAME_LARGE;
    // The large frame reaches (900, 670) and the middle one (620, 470), so each picture leaves a
    // margin to the right of and below the frame.
    TwoPictures pictures(large ? 920 : 650, large ? 690 : 500, Grey);
    RecordingSurface recording;
    PaintScene(world, recording, pens);
    pictures.PaintWhole(recording.Calls);
    // Stops the run at once, because the clipped paints that follow keep old pixels and would
    // report the same difference again.
    ASSERT_EQ(pictures.Differences(), "") << "after the seeding";

    CollectingSink sink;
    for (std::int32_t k = 1; k <= c.Steps; ++k) {
        // The interval is in milliseconds and the clock in whole seconds. With an interval of 10
        // the quotient stays 0 until k reaches 100, so in the 60 steps of these runs the clock
        // keeps showing Start.
        clock.Set(Start + std::int64_t{k} * world.StepInterval / 1000);
        sink.Rects.clear();
        world.Step(sink);
        // Without this the replay would repeat the calls of earlier steps as well.
        recording.Calls.clear();
        PaintScene(world, recording, pens);
        pictures.Paint(sink.Rects, recording.Calls);
        ASSERT_EQ(pictures.Differences(), "") << "after step " << k;
    }
    // Guards against a run that ends with an empty arena, where equal pictures would prove little.
    EXPECT_GT(world.CountLivingPBowls() + world.CountLivingCBowls(), 0);
}

// Covers the three graph scales on the large and small frames and one scale on the middle frame.
// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, SceneRunTest,
    ::testing::Values(
        RunCase{"LargeCrowded600", FRAME_LARGE, GRAPH_SCALE_600, 60, 512, 127, 127, 4, 99},
        RunCase{"LargeCrowded300", FRAME_LARGE, GRAPH_SCALE_300, 60, 512, 127, 127, 4, 99},
        RunCase{"LargeCrowded100", FRAME_LARGE, GRAPH_SCALE_100, 60, 512, 127, 127, 4, 99},
        RunCase{"Small600", FRAME_SMALL, GRAPH_SCALE_600, 60, 35, 20, 5, 20, 40},
        RunCase{"Small300", FRAME_SMALL, GRAPH_SCALE_300, 60, 35, 20, 5, 20, 40},
        RunCase{"Small100", FRAME_SMALL, GRAPH_SCALE_100, 60, 35, 20, 5, 20, 40},
        RunCase{"Mid", FRAME_MID, GRAPH_SCALE_300, 60, 35, 20, 5, 4, 99}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.Name); });

// The width in the format pads on the left but does not cut: "%3d" turns 7 into "  7" and leaves
// 65535 at five characters.
std::string Formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The legend's counts of every width as the painter formats them, its labels, and
// every character the atlas holds, whole and cut by clip rectangles through the
// middle of characters.
TEST(RasterSurfaceText, LegendTextMatchesQt)
{
    std::vector<std::string> texts{"100", "300", "600", "STEP"};
    for (const int n : {0, 7, 42, 512, 1234, 65535}) {
        texts.push_back(Formatted("%3d", n));
    }
    for (const int n : {0, 9, 99, 4096, 1234567, 12345678, 2147483647}) {
        texts.push_back(Formatted("%7d", n));
    }
    std::string printable;
    // Stops after '~', which is 126, so ch does not overflow even where char is signed.
    for (char ch = ' '; ch <= '~'; ++ch) {
        printable += ch;
    }
    texts.push_back(printable);

    // The first clip reaches below the 200 rows of the picture, so the surfaces must also cope
    // with an invalid area larger than themselves. In the second, the first two rectangles
    // overlap.
    const std::vector<std::vector<Rect>> clips{
        {{0, 0, 920, 690}},
        {{53, 121, 71, 130}, {60, 125, 200, 137}, {0, 0, 14, 9}, {430, 118, 441, 150}},
    };
    for (const std::vector<Rect>& clip : clips) {
        for (const std::string& text : texts) {
            TwoPictures pictures(920, 200, Grey);
            Calls calls;
            // The last two places start above and left of the picture and close to its bottom
            // right corner, so characters are cut by the picture itself.
            for (const Point at :
                 {Point{50, 120}, Point{430, 120}, Point{11, 3}, Point{-3, -5}, Point{900, 190}}) {
                calls.push_back({RecordingSurface::Op::TextOut, at.X, at.Y, 0, text, nullptr});
            }
            pictures.Paint(clip, calls);
            EXPECT_EQ(pictures.Differences(), "")
                << "\"" << text << "\" clipped to " << clip.size() << " rectangles";
        }
    }
}

struct LineCase {
    Point From;
    Point To;
};

// Lines from several starts, inside and outside the picture, to ends all around
// it: every direction and slope, along and across the edges.
std::vector<LineCase> LineCases(int width, int height)
{
    // The centre, three corners and two points outside the picture.
    const std::vector<Point> starts{{width / 2, height / 2}, {0, 0},
                                    {width - 1, height - 1}, {-7, 11},
                                    {width + 3, -2},         {0, height - 1}};
    // Values come in pairs on both sides of each edge, such as -1 and 0, or width - 1 and width.
    // The grid also contains the four starts that lie inside the picture, which gives lines of
    // zero length.
    std::vector<int> xs{-9, -1, 0, 1, width / 2, width - 2, width - 1, width, width + 9};
    std::vector<int> ys{-9, -1, 0, 1, height / 2, height - 2, height - 1, height, height + 9};
    std::vector<LineCase> cases;
    for (const Point& from : starts) {
        for (const int x : xs) {
            for (const int y : ys) {
                cases.push_back({from, {x, y}});
            }
        }
        // Short lines relative to the start: the eight main directions, some uneven slopes and
        // steps of one or two pixels. With the 81 grid points this makes 97 lines for each start.
        for (const Point d :
             {Point{13, 0}, Point{13, 13}, Point{0, 13}, Point{-13, 13}, Point{-13, 0},
              Point{-13, -13}, Point{0, -13}, Point{13, -13}, Point{13, 5}, Point{5, 13},
              Point{-13, 6}, Point{-6, -13}, Point{1, 1}, Point{1, 0}, Point{0, -1}, Point{2, 1}}) {
            cases.push_back({from, {from.X + d.X, from.Y + d.Y}});
        }
    }
    return cases;
}

// Each line alone on a grey picture, with the whole picture invalidated and with
// a paint clipped to overlapping, touching and separate rectangles.
TEST(RasterSurfaceLines, EveryLineMatchesQt)
{
    constexpr int Width = 40;
    constexpr int Height = 30;
    // In the second clip the first two rectangles overlap, the second and third meet only at the
    // corner (24, 20), and the last two reach past the right and bottom edges.
    const std::vector<std::vector<Rect>> clips{
        {{0, 0, Width, Height}},
        {{3, 2, 15, 12}, {10, 8, 24, 20}, {24, 20, 31, 27}, {30, 0, 60, 5}, {0, 25, 9, 40}},
    };
    const Pen green{0, 190, 0};
    int failures = 0;
    for (const std::vector<Rect>& clip : clips) {
        for (const LineCase& line : LineCases(Width, Height)) {
            TwoPictures pictures(Width, Height, Grey);
            pictures.Paint(
                clip, {{RecordingSurface::Op::SelectPen, 0, 0, 0, {}, &green},
                       {RecordingSurface::Op::MoveTo, line.From.X, line.From.Y, 0, {}, nullptr},
                       {RecordingSurface::Op::LineTo, line.To.X, line.To.Y, 0, {}, nullptr}});
            const std::string differences = pictures.Differences();
            // Counts each failing line but prints only the first ten, so a broken line routine
            // does not flood the output; the check after the loops still reports the total.
            if (!differences.empty() && ++failures <= 10) {
                ADD_FAILURE() << "from " << line.From.X << "," << line.From.Y << " to " << line.To.X
                              << "," << line.To.Y << " clipped to " << clip.size()
                              << " rectangles: " << differences;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Every picture, and a number that is none, half off every edge and cut by clip
// rectangles.
TEST(RasterSurfaceIcons, PicturesMatchQtAtTheEdges)
{
    constexpr int Width = 80;
    constexpr int Height = 60;
    const std::vector<std::vector<Rect>> clips{
        {{0, 0, Width, Height}},
        {{5, 5, 30, 21}, {20, 15, 61, 50}, {0, 40, 12, 60}},
    };
    // The final number has no picture, so the two surfaces must also agree on what they do with an
    // unknown one.
    const IconId ids[] = {IDI_PBOWL_UL,
                          IDI_PBOWL_DL,
                          IDI_PBOWL_UR,
                          IDI_PBOWL_DR,
                          IDI_CBOWL4_UL,
                          IDI_CBOWL4_DL,
                          IDI_CBOWL4_UR,
                          IDI_CBOWL4_DR,
                          IDI_CBOWL3_UL,
                          IDI_CBOWL3_DL,
                          IDI_CBOWL3_UR,
                          IDI_CBOWL3_DR,
                          128};
    // With the 80 by 60 picture, (71, -3) leaves at most 9 columns visible and (-30, 58) at most 2
    // rows.
    const Point places[] = {{-8, -8},          {Width - 9, -3}, {Width - 20, Height - 6},
                            {-30, Height - 2}, {10, 10},        {40, 25},
                            {-40, 5}};
    for (const std::vector<Rect>& clip : clips) {
        for (const IconId id : ids) {
            TwoPictures pictures(Width, Height, Grey);
            Calls calls;
            for (const Point& at : places) {
                calls.push_back({RecordingSurface::Op::DrawIcon, at.X, at.Y, id, {}, nullptr});
            }
            pictures.Paint(clip, calls);
            EXPECT_EQ(pictures.Differences(), "") << id << " clipped to " << clip.size();
        }
    }
}

} // namespace
