// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "cli/OptionParser.h"
#include "modules/charts/PlotFormat.h"
#include "modules/movie/VideoFormat.h"
#include "options/OptionTable.h"

#include <QFile>

#include <algorithm>
#include <cctype>

using namespace pelloria;
using pelloria::test::CliFixture;

namespace {

const std::vector<std::string> Charts{".png", ".svg", ".pdf"};
const std::vector<std::string> Movies{".mp4", ".webm", ".gif", ".mkv"};

const struct Picture {
    std::string Option;
    bool Sweep;
    std::vector<std::string> Endings;
    std::string Accepts;
} Pictures[] = {
    {"--png", false, {".png"}, ".png"},
    {"--plot", false, Charts, ".png, .svg or .pdf"},
    {"--phase-plot", false, Charts, ".png, .svg or .pdf"},
    {"--summary-plot", true, Charts, ".png, .svg or .pdf"},
    {"--video", false, Movies, ".mp4, .webm, .gif or .mkv"},
};

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Every output of the table that names its format by its file's ending is one of
// the pictures above, with the same endings.
TEST(PictureEndings, TheTablesPictureRowsAreThese)
{
    std::size_t rows = 0;
    for (const OptionSpec& spec : OptionTable::All()) {
        if (spec.Endings.empty()) {
            continue;
        }
        ++rows;
        const auto picture = std::find_if(std::begin(Pictures), std::end(Pictures),
                                          [&](const Picture& p) { return p.Option == spec.Name; });
        ASSERT_NE(picture, std::end(Pictures)) << spec.Name;
        EXPECT_TRUE(spec.Output) << spec.Name;
        EXPECT_EQ(std::vector<std::string>(spec.Endings.begin(), spec.Endings.end()),
                  picture->Endings)
            << spec.Name;
    }
    EXPECT_EQ(rows, std::size(Pictures));
}

// What the rows take is what the modules write: each movie ending picks its own
// format, each chart ending a chart format.
TEST(PictureEndings, TheModulesWriteEachEndingTheRowsTake)
{
    for (const std::string& ending : Movies) {
        const std::optional<VideoFormat> format = VideoFormat::FromPath("movie" + Upper(ending));
        ASSERT_TRUE(format) << ending;
        EXPECT_EQ(format->Ending, ending);
    }
    for (const std::string& ending : Charts) {
        EXPECT_TRUE(PlotFormatOf("chart" + Upper(ending))) << ending;
    }
    EXPECT_FALSE(VideoFormat::FromPath("movie.avi"));
    EXPECT_FALSE(PlotFormatOf("chart.jpg"));
}

// Each picture output takes the endings of what it writes, in any case, and
// refuses any other name with one line that names them, before anything is
// written.
TEST_F(CliFixture, EachPictureOutputTakesOnlyTheEndingsItWrites)
{
    const std::vector<std::string> tried{".png", ".svg", ".pdf",     ".mp4", ".webm", ".gif",
                                         ".mkv", ".jpg", ".png.txt", "",     ".PnG"};
    for (const Picture& picture : Pictures) {
        SCOPED_TRACE(picture.Option);
        for (const std::string& ending : tried) {
            SCOPED_TRACE(ending);
            const std::string path = PathOf("picture" + ending);
            std::vector<std::string> args{"--clock-start", "1", "--steps", "1",
                                          picture.Option,  path};
            if (picture.Sweep) {
                args.insert(args.end(),
                            {"--sweep", "pbowl-limit=1,2", "--summary", PathOf("s.csv")});
            }
            std::string lower = ending;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (std::find(picture.Endings.begin(), picture.Endings.end(), lower) !=
                picture.Endings.end()) {
                EXPECT_NO_THROW(OptionParser::Parse(args));
                continue;
            }
            const test::CliResult result = Run(args);
            EXPECT_EQ(result.Status, 2);
            EXPECT_EQ(result.Err, "pelloria-sim: " + picture.Option + ": '" + path +
                                      "' does not end in " + picture.Accepts + "\n");
            EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
        }
    }
}

// A name in capitals is written as a lower-case one is: --png's picture is PNG.
TEST_F(CliFixture, APictureNamedInCapitalsIsWritten)
{
    const test::CliResult result =
        Run({"--clock-start", "1", "--steps", "1", "--png", PathOf("SCENE.PNG")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    QFile file(Dir.filePath("SCENE.PNG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
}

} // namespace
