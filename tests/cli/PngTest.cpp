// SPDX-License-Identifier: MIT
#include "CliFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pelloria;
using pelloria::test::CliFixture;

namespace {

struct Drawn {
    int X;
    int Y;
    QRgb Body;
};

// The creatures in drawing order (PBOWLs, then CBOWLs, each by slot) with the body
// colour the painter picks: a CBOWL's LIFE in the state is after the last paint's
// ageing, 100 or more dark red, less bright red.
std::vector<Drawn> CreaturesOf(const QJsonObject& state)
{
    std::vector<Drawn> drawn;
    for (const QJsonValue& v : state["pbowls"].toArray()) {
        drawn.push_back({v["x"].toInt(), v["y"].toInt(), 0x00ff00});
    }
    for (const QJsonValue& v : state["cbowls"].toArray()) {
        const bool strong = v["life"].toInt() >= 100;
        drawn.push_back({v["x"].toInt(), v["y"].toInt(), strong ? 0x800000u : 0xff0000u});
    }
    return drawn;
}

bool Covers(const Drawn& d, int x, int y)
{
    return x >= d.X && x < d.X + 16 && y >= d.Y && y < d.Y + 16;
}

void CheckPicture(const QImage& image, const QJsonObject& state, int right, int bottom)
{
    const auto pixel = [&](int x, int y) { return image.pixel(x, y) & 0xffffff; };
    const QRgb black = 0;
    const QRgb white = 0xffffff;
    const std::vector<Drawn> drawn = CreaturesOf(state);
    const auto covered = [&](int x, int y) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const Drawn& d) { return Covers(d, x, y); });
    };

    // The arena frame, where no creature covers it.
    for (int y = 150; y < bottom; y += 7) {
        for (int x : {20, right}) {
            if (!covered(x, y)) {
                EXPECT_EQ(pixel(x, y), black) << x << "," << y;
            }
        }
    }
    for (int x = 30; x < right; x += 7) {
        for (int y : {140, bottom}) {
            if (!covered(x, y)) {
                EXPECT_EQ(pixel(x, y), black) << x << "," << y;
            }
        }
    }
    // Outside the frame, below the legend, nothing is drawn.
    EXPECT_EQ(pixel(10, bottom - 5), white);
    EXPECT_EQ(pixel(right + 5, bottom - 5), white);

    // Each creature's centre shows its body colour unless a later one covers it.
    int checked = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const int cx = drawn[i].X + 8;
        const int cy = drawn[i].Y + 8;
        const bool hidden = std::any_of(drawn.begin() + static_cast<long>(i) + 1, drawn.end(),
                                        [&](const Drawn& d) { return Covers(d, cx, cy); });
        if (hidden || cy < 140) {
            continue;
        }
        EXPECT_EQ(pixel(cx, cy), drawn[i].Body)
            << "creature " << i << " at " << drawn[i].X << "," << drawn[i].Y;
        ++checked;
    }
    EXPECT_GT(checked, 8);

    // Empty arena is white.
    int emptyChecked = 0;
    for (int y = 150; y < bottom - 2; y += 11) {
        for (int x = 30; x < right - 2; x += 13) {
            if (!covered(x, y)) {
                EXPECT_EQ(pixel(x, y), white) << x << "," << y;
                ++emptyChecked;
            }
        }
    }
    EXPECT_GT(emptyChecked, 100);
}

TEST_F(CliFixture, PngShowsFrameAndCreaturesWhereTheStateSays)
{
    struct Case {
        const char* Frame;
        QSize Size;
        int Right;
        int Bottom;
        const char* Limit;
    };
    // Settings under which both kinds are still alive at step 800.
    for (const Case& c : {Case{"mid", {650, 500}, 620, 470, "pbowl-limit=35"},
                          Case{"large", {920, 690}, 900, 670, "pbowl-limit=120"},
                          Case{"small", {650, 500}, 480, 380, "pbowl-limit=35"}}) {
        const test::CliResult result =
            Run({"--steps", "800", "--clock-start", "1700000035", "--frame", c.Frame, "--set",
                 c.Limit, "--png", PathOf("p.png"), "--state", PathOf("s.json")});
        ASSERT_EQ(result.Status, 0) << result.Err;
        const QImage image(Dir.filePath("p.png"), "PNG");
        ASSERT_EQ(image.size(), c.Size) << c.Frame;
        const QJsonObject state =
            QJsonDocument::fromJson(QByteArray::fromStdString(Read("s.json"))).object();
        SCOPED_TRACE(c.Frame);
        CheckPicture(image, state, c.Right, c.Bottom);
    }
}

} // namespace
