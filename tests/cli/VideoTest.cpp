// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "DecodedVideo.h"
#include "base/CliError.h"

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::DecodedVideo;

namespace {

// Runs the simulator with movie and frame outputs in a scratch folder and reads back what it
// wrote, movies through DecodedVideo and PNG files mostly through Picture. Lossless .mkv frames
// are compared with PNGs pixel for pixel, while .mp4 frames are held to a PSNR threshold. Runs
// whose results are compared share this one clock start, since their worlds and pictures have to
// come out identical. The remaining tests look at the folder itself: links that must stay, a
// filled folder that must be refused, and an interrupted run that must leave nothing behind.
const std::string ClockStart = "1700000035";

// A PNG file's pixels as the decoded movie frames hold them; the file's colour
// space note does not count.
QImage Picture(const std::string& path)
{
    // Comparing QImages takes the pixel format into account, so the file's own format has to give
    // way to RGB32 first.
    QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace());
    return image;
}

// H.264 in yuv420p halves the colour resolution of one-pixel lines and icons: the
// right frame measures about 36 dB against the PNG, the frame four steps earlier
// about 18 dB.
constexpr double MIN_MP4_PSNR = 30.0;

// The command line names no codec, so the ending alone has to select it; Codec, Width and Height
// are what decoding must give back.
struct FormatCase {
    // Holds the dot too, as it is appended to "run" to make the file name.
    std::string Ending;
    std::string Codec;
    std::string Frame;
    int Width;
    int Height;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FormatCase.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.Ending << " " << c.Frame;
}

class EachFormat : public CliFixture, public ::testing::WithParamInterface<FormatCase> {};

// Steps 0, 3, 6 and the last, 7, become frames; the default rate is real time:
// 1000 / 100 ms / 3.
TEST_P(EachFormat, DecodesBackWithTheFramesSizeAndRate)
{
    const FormatCase& c = GetParam();
    const std::string name = "run" + c.Ending;
    // The steps leave states 0 to 7. Step 7 is no multiple of 3 and becomes a frame only because
    // it is the last.
    const test::CliResult result = Run({"--steps", "7", "--clock-start", ClockStart, "--frame",
                                        c.Frame, "--video-every", "3", "--video", PathOf(name)});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // A temporary file left beside the movie would show up here.
    EXPECT_EQ(Entries(), QStringList{QString::fromStdString(name)});

    const DecodedVideo video = DecodedVideo::Read(PathOf(name));
    EXPECT_EQ(video.Codec, c.Codec);
    // Stops here on a wrong count, because back() on an empty list is undefined.
    ASSERT_EQ(video.Frames.size(), 4u);
    EXPECT_EQ(video.Frames.back().size(), QSize(c.Width, c.Height));
    EXPECT_NEAR(video.FramesPerSecond, 10.0 / 3.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, EachFormat,
                         ::testing::Values(FormatCase{".mp4", "h264", "mid", 650, 500},
                                           FormatCase{".webm", "vp9", "small", 650, 500},
                                           FormatCase{".gif", "gif", "mid", 650, 500},
                                           FormatCase{".MKV", "ffv1", "large", 920, 690}));

// In an MP4 file the moov box holds the index and mdat the pictures; with moov first, a player can
// start before it has the whole file.
TEST_F(CliFixture, Mp4KeepsItsIndexAtTheFront)
{
    const test::CliResult result =
        Run({"--steps", "2", "--clock-start", ClockStart, "--video", PathOf("x.mp4")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string bytes = Read("x.mp4");
    const std::size_t moov = bytes.find("moov");
    const std::size_t mdat = bytes.find("mdat");
    ASSERT_NE(moov, std::string::npos);
    // npos is the largest size_t, so without this check a missing mdat would pass the comparison
    // below.
    ASSERT_NE(mdat, std::string::npos);
    EXPECT_LT(moov, mdat);
}

// The movie's run is the run without it, its last frame is the PNG, and --frames
// holds the movie's pictures.
TEST_F(CliFixture, MovieFramesArePicturesOfTheSameRun)
{
    // Without --video-every each of the steps 0 to 5 becomes a frame, and --video-fps replaces the
    // real-time rate.
    const std::vector<std::string> withVideo = {"--steps",       "5",
                                                "--clock-start", ClockStart,
                                                "--video",       PathOf("run.mkv"),
                                                "--frames",      PathOf("frames"),
                                                "--video-fps",   "25",
                                                "--state",       PathOf("video.json")};
    const std::vector<std::string> without = {
        "--steps",          "5",       "--clock-start",     ClockStart, "--png",
        PathOf("last.png"), "--state", PathOf("plain.json")};
    ASSERT_EQ(Run(withVideo).Status, 0);
    ASSERT_EQ(Run(without).Status, 0);

    // Compared byte for byte: drawing a movie and frames must not alter the state the run ends in.
    EXPECT_EQ(Read("video.json"), Read("plain.json"));
    const DecodedVideo video = DecodedVideo::Read(PathOf("run.mkv"));
    ASSERT_EQ(video.Frames.size(), 6u);
    EXPECT_NEAR(video.FramesPerSecond, 25.0, 1e-9);
    const QImage png = Picture(PathOf("last.png"));
    EXPECT_TRUE(video.Frames.back() == png);
    // Without this, a movie that repeated the final picture throughout would pass the check above.
    EXPECT_FALSE(video.Frames.front() == png);

    // entryList sorts by name, and the zero-padded numbers make that the order of the frames.
    const QStringList files = QDir(QString::fromStdString(PathOf("frames"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // Six digits padded with zeros: i = 3 gives frame-000003.png.
        EXPECT_EQ(files[i], QString("frame-%1.png").arg(i, 6, 10, QChar('0')));
        const QImage frame = Picture(PathOf("frames/" + files[i].toStdString()));
        EXPECT_TRUE(frame == video.Frames[static_cast<std::size_t>(i)]) << i;
    }
}

// --graph-scale draws the graph of the PNG, the movie and the frames at that scale
// and changes nothing else: the world is the same, and 300 is the default.
TEST_F(CliFixture, GraphScaleDrawsEveryPictureAndChangesNoWorld)
{
    const std::vector<std::string> run = {"--steps", "40", "--clock-start", ClockStart};
    // This run leaves --graph-scale out, so its picture and state stand for the default.
    std::vector<std::string> plain = run;
    plain.insert(plain.end(), {"--png", PathOf("plain.png"), "--state", PathOf("plain.json")});
    ASSERT_EQ(Run(plain).Status, 0);
    const QImage defaultPicture = Picture(PathOf("plain.png"));
    std::vector<QImage> pictures;
    for (const std::string scale : {"100", "300", "600"}) {
        SCOPED_TRACE(scale);
        std::vector<std::string> args = run;
        // With 40 steps and every 20th chosen, the frames are steps 0, 20 and 40, so
        // frame-000002.png shows the same step as the PNG.
        args.insert(args.end(), {"--graph-scale", scale, "--png", PathOf(scale + ".png"), "--state",
                                 PathOf(scale + ".json"), "--video", PathOf(scale + ".mkv"),
                                 "--video-every", "20", "--frames", PathOf(scale)});
        const test::CliResult result = Run(args);
        ASSERT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(Read(scale + ".json"), Read("plain.json"));
        const QImage png = Picture(PathOf(scale + ".png"));
        EXPECT_TRUE(DecodedVideo::Read(PathOf(scale + ".mkv")).Frames.back() == png);
        EXPECT_TRUE(Picture(PathOf(scale + "/frame-000002.png")) == png);
        // Kept in the order of the loop: index 0 is scale 100, 1 is 300 and 2 is 600.
        pictures.push_back(png);
    }
    EXPECT_FALSE(pictures[0] == defaultPicture);
    EXPECT_TRUE(pictures[1] == defaultPicture);
    EXPECT_FALSE(pictures[2] == defaultPicture);
    // Two scales that both differ from the default could still be drawn alike, so they are
    // compared with each other as well.
    EXPECT_FALSE(pictures[0] == pictures[2]);

    // The --csv output gives this run something to write but no picture to scale, so the option is
    // refused as a usage error.
    const test::CliResult alone = Run({"--graph-scale", "100", "--csv", PathOf("h.csv")});
    EXPECT_EQ(alone.Status, EXIT_USAGE);
    EXPECT_EQ(alone.Err,
              "pelloria-sim: --graph-scale needs --png FILE, --video FILE or --frames DIR\n");
}

// Frames are written on several threads, each numbered by its step's place in the
// run: frame K is the --png of the K-th chosen step (0, 4, 8 and the last, 9).
TEST_F(CliFixture, EachFrameIsThePngOfItsStep)
{
    ASSERT_EQ(Run({"--steps", "9", "--clock-start", ClockStart, "--video-every", "4", "--frames",
                   PathOf("frames")})
                  .Status,
              0);
    const QStringList files = QDir(QString::fromStdString(PathOf("frames"))).entryList(QDir::Files);
    // The index is the frame's number and the value its step: frame-000003.png has to show step 9.
    const std::vector<int> steps = {0, 4, 8, 9};
    ASSERT_EQ(files.size(), static_cast<qsizetype>(steps.size()));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string png = "step-" + std::to_string(steps[i]) + ".png";
        // A separate run ends at the chosen step, so its --png is that step's picture; --steps 0
        // draws the starting state.
        ASSERT_EQ(Run({"--steps", std::to_string(steps[i]), "--clock-start", ClockStart, "--png",
                       PathOf(png)})
                      .Status,
                  0);
        EXPECT_EQ(files[static_cast<qsizetype>(i)],
                  QString("frame-%1.png").arg(static_cast<int>(i), 6, 10, QChar('0')));
        EXPECT_TRUE(Picture(PathOf("frames/" + files[static_cast<qsizetype>(i)].toStdString())) ==
                    Picture(PathOf(png)))
            << "step " << steps[i];
    }
}

TEST_F(CliFixture, Mp4LastFrameIsCloseToThePng)
{
    const test::CliResult result = Run({"--steps", "12", "--clock-start", ClockStart, "--video",
                                        PathOf("x.mp4"), "--png", PathOf("x.png")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const DecodedVideo video = DecodedVideo::Read(PathOf("x.mp4"));
    // Steps 0 to 12 make 13 frames, so index 12 is the last and index 8 lies four steps earlier.
    ASSERT_EQ(video.Frames.size(), 13u);
    const QImage png =
        QImage(QString::fromStdString(PathOf("x.png"))).convertToFormat(QImage::Format_RGB32);
    const double last = test::Psnr(video.Frames.back(), png);
    const double earlier = test::Psnr(video.Frames[8], png);
    EXPECT_GE(last, MIN_MP4_PSNR);
    // Shows that the threshold can tell frames apart: about 18 dB here against about 36 dB for the
    // matching frame, with 30 between them.
    EXPECT_LT(earlier, MIN_MP4_PSNR);
}

} // namespace

namespace {

// One empty file is enough for the refusal, and afterwards the folder stands alone, with no
// temporary output beside it.
TEST_F(CliFixture, FramesRefuseADirectoryWithFilesInIt)
{
    QDir(Dir.path()).mkdir("frames");
    QFile old(Dir.filePath("frames/old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    const test::CliResult result =
        Run({"--steps", "1", "--clock-start", ClockStart, "--frames", PathOf("frames")});
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err,
              "pelloria-sim: --frames: cannot write '" + PathOf("frames") + "': it is not empty\n");
    EXPECT_EQ(Entries(), QStringList{"frames"});
}

// Movies and frame folders follow links: the link stays, what it names is
// replaced with its permissions kept.
TEST_F(CliFixture, AMovieAndFramesThroughLinksReplaceWhatTheLinksName)
{
    {
        // The inner block closes the file, so "old" is on disk before the run starts.
        QFile old(Dir.filePath("real.mkv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::chmod(PathOf("real.mkv").c_str(), 0640), 0);
    ASSERT_TRUE(QDir(Dir.path()).mkdir("real-frames"));
    // A relative link is resolved from the folder that holds the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("real.mkv", PathOf("movie.mkv").c_str()), 0);
    ASSERT_EQ(::symlink("real-frames", PathOf("frames").c_str()), 0);

    const test::CliResult result = Run({"--steps", "2", "--clock-start", ClockStart, "--video",
                                        PathOf("movie.mkv"), "--frames", PathOf("frames")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(Entries(), (QStringList{"frames", "movie.mkv", "real-frames", "real.mkv"}));
    for (const char* link : {"movie.mkv", "frames"}) {
        struct stat info {};
        // lstat looks at the link itself; stat would follow it and report the target.
        ASSERT_EQ(::lstat(PathOf(link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    }
    struct stat movie {};
    ASSERT_EQ(::stat(PathOf("real.mkv").c_str(), &movie), 0);
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(movie.st_mode & 07777, 0640u);
    EXPECT_EQ(DecodedVideo::Read(PathOf("real.mkv")).Frames.size(), 3u);
    EXPECT_EQ(QDir(Dir.filePath("real-frames")).entryList(QDir::Files).size(), 3);
}

TEST_F(CliFixture, AnInterruptedMovieLeavesNothing)
{
    QProcess process;
    // A million steps keep the run busy until the signal arrives. QProcess is used directly
    // because the test must act while the program is still running.
    process.start(QStringLiteral(PELLORIA_SIM_PATH),
                  {"--steps", "1000000", "--clock-start", QString::fromStdString(ClockStart),
                   "--video", Dir.filePath("x.mp4"), "--frames", Dir.filePath("f")});
    ASSERT_TRUE(process.waitForStarted());
    // The temporary outputs exist once the run has begun.
    for (int i = 0; i < 200 && Entries().size() < 2; ++i) {
        QThread::msleep(50);
    }
    ASSERT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();
    QThread::msleep(300);
    // On Unix this sends SIGTERM, which a program can catch, so it has the chance to clean up.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    // A process killed by the signal would report CrashExit; NormalExit means it handled the
    // signal and returned its own status.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("interrupted"));
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
}

} // namespace
