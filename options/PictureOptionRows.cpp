// SPDX-License-Identifier: MIT
#include "options/OptionRows.h"

#include <array>
#include <limits>
#include <string_view>

namespace pelloria::OptionRows {

namespace {

// What the movie module encodes and what the chart module draws, by ending.
constexpr std::array<std::string_view, 4> VideoEndings{".mp4", ".webm", ".gif", ".mkv"};
// Shared by --plot, --phase-plot and --summary-plot. Their order here is the order in messages, as
// OptionValues::EndingList joins them into ".png, .svg or .pdf". Write new endings in full with
// the dot, since the end of the file name is compared with them, ignoring case.
constexpr std::array<std::string_view, 3> ChartEndings{".png", ".svg", ".pdf"};

} // namespace

// Gives the rows of the movie, frame and chart options. Those with a Field are read by
// OptionValues::Apply, which goes by the field's type and not by Value, so a new row needs a Field
// of the type its reader expects. The file rows with Endings refuse other names before a run
// starts writing, and since no row here sets StandardOutput, '-' is refused for each path.
std::span<const OptionSpec> OfPictures()
{
    using O = GivenOptions;
    // --video-every starts at 1 because the frame rate divides by K. --video-fps has no Default,
    // since its rate follows from other values: a step interval of 50 and K = 2 give 1000 / 50 / 2
    // = 10. --plot-size has no Field, so Apply stores nothing for it; its Min and Max hold for
    // each side, and its default is a text because it is two numbers.
    static const std::array Rows{
        OptionSpec{.Name = "--video",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "a movie of the window's picture; the ending picks the format:\n"
                           ".mp4 (H.264), .webm (VP9), .gif, .mkv (lossless FFV1)",
                   .Forms = FORM_RUN,
                   .Field = &O::VideoPath,
                   .Output = true,
                   .Endings = VideoEndings},
        OptionSpec{.Name = "--video-every",
                   .ValueName = "K",
                   .Value = OptionValue::Number,
                   .Help = "a frame after the seeding, every K-th step and the last step\n"
                           "(default {default})",
                   .Forms = FORM_RUN,
                   .Min = 1,
                   .Max = std::numeric_limits<std::int32_t>::max(),
                   .Default = 1,
                   .Field = &O::VideoEvery},
        OptionSpec{.Name = "--video-fps",
                   .ValueName = "F",
                   .Value = OptionValue::Number,
                   .Help = "frames per second, {min} to {max} (default: real time,\n"
                           "1000 / step-interval / K)",
                   .Forms = FORM_RUN,
                   .Min = 1,
                   .Max = 240,
                   .Field = &O::VideoFps},
        OptionSpec{.Name = "--frames",
                   .ValueName = "DIR",
                   .Value = OptionValue::Directory,
                   .Help = "the same frames as PNG files DIR/frame-000000.png, ...; DIR\n"
                           "must be missing or empty",
                   .Forms = FORM_RUN,
                   .Field = &O::FramesDir,
                   .Output = true},
        OptionSpec{.Name = "--plot",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "a chart of both counts against the step ({endings})",
                   .Forms = FORM_RUN,
                   .Field = &O::PlotPath,
                   .Output = true,
                   .Endings = ChartEndings},
        OptionSpec{.Name = "--phase-plot",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "PBOWLs against CBOWLs over the run, light to dark with time\n"
                           "({endings})",
                   .Forms = FORM_RUN,
                   .Field = &O::PhasePlotPath,
                   .Output = true,
                   .Endings = ChartEndings},
        OptionSpec{.Name = "--plot-size",
                   .ValueName = "WxH",
                   .Value = OptionValue::Text,
                   .Help = "size of the plots in pixels (default {default}, each side from\n"
                           "{min} to {max}); SVG and PDF keep its aspect",
                   .Forms = FORM_RUN | FORM_SWEEP,
                   .Min = 200,
                   .Max = 8000,
                   .DefaultText = "1200x600"},
        OptionSpec{.Name = "--summary-plot",
                   .ValueName = "FILE",
                   .Value = OptionValue::File,
                   .Help = "with --sweep, a chart over the first swept setting: each\n"
                           "kind's mean count per run with the replicates' range, and the\n"
                           "share of runs in which it died out with the median step; one\n"
                           "line per value of a second swept setting; any further swept\n"
                           "settings are pooled with the replicates ({endings})",
                   .Forms = FORM_SWEEP,
                   .Field = &O::SummaryPlotPath,
                   .Output = true,
                   .Endings = ChartEndings},
    };
    // The span views the static array, so it stays valid after the return.
    return Rows;
}

} // namespace pelloria::OptionRows
