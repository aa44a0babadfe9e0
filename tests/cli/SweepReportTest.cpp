// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "analysis/SensitivityAnalysis.h"
#include "formats/SummaryMetrics.h"

#include <filesystem>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// 3 x 2 combinations with 2 runs each make 12 runs. The second run of each combination gives the
// report a seed's share to show, and the fixed clock start lets separate sweeps be compared byte
// for byte.
const std::vector<std::string> Grid = {"--sweep",       "pbowl-limit=20,60,100",
                                       "--sweep",       "cbowl-speed=1,5",
                                       "--runs",        "2",
                                       "--steps",       "300",
                                       "--set",         "cbowl-gain=40",
                                       "--clock-start", "1700000000"};

// Works on a copy, so Grid can be extended afresh for each run.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The page without its first section, which shows the command line that made it.
std::string AfterCommandLine(const std::string& html)
{
    // The search for the closing tag starts at the run section, so the result begins with that
    // section's end. If the section is absent both searches give npos and substr throws, which
    // fails the test instead of comparing whole pages.
    const std::size_t run = html.find("<section id=\"run\">");
    return html.substr(html.find("</section>", run));
}

} // namespace

// The report of a grid holds the summary chart, the seed's share and every metric
// with the runs that replay its extremes; a merge of three shards, given the sweep's
// options again, writes the same page but for its command line.
TEST_F(CliFixture, GridReportHoldsTheSummaryChartAndEveryMetric)
{
    // Two workers here and no --jobs for the shards, so the comparison with the merge also shows
    // that the number of workers leaves no trace in the outputs.
    const test::CliResult whole = Run(With(
        Grid, {"--summary", PathOf("whole.csv"), "--report", PathOf("whole.html"), "--jobs", "2"}));
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    const std::string html = Read("whole.html");
    EXPECT_NE(html.find("<section id=\"summary\">\n<h2>Summary</h2>\n<svg"), std::string::npos);
    EXPECT_NE(html.find("<section id=\"seed\">"), std::string::npos);
    EXPECT_NE(html.find("Method: <strong>grid</strong>"), std::string::npos);
    EXPECT_NE(html.find("<span>--sweep</span> <span>pbowl-limit=20,60,100</span> "
                        "<span>--sweep</span> <span>cbowl-speed=1,5</span>"),
              std::string::npos);
    EXPECT_NE(html.find("<code><span>pelloria</span> <span>--clock-start</span> "
                        "<span>1700000000</span> "),
              std::string::npos);
    // A list sweep's values as listed, not as a range.
    EXPECT_NE(html.find("<td class=\"text\">pbowl-limit</td><td class=\"text\">20, 60, 100</td>"),
              std::string::npos);
    // The names come from the program's own column list, so a metric added there is looked for
    // here as well. One default RunStatistics is enough, as only the names are used.
    for (const MetricColumn& metric :
         MetricColumns({RunStatistics{}}, SummaryMetrics::Chosen(RunConfig{}))) {
        EXPECT_NE(html.find("id=\"metric-" + metric.Name + "\""), std::string::npos) << metric.Name;
    }
    // The SVG's namespaces name web addresses; nothing may load from one.
    EXPECT_EQ(html.find(" src="), std::string::npos);
    // An SVG namespace is given by an xmlns attribute, so it matches neither this search nor the
    // one above.
    EXPECT_EQ(html.find("href=\"http"), std::string::npos);

    std::vector<std::string> parts;
    for (int k = 0; k < 3; ++k) {
        const std::string part = PathOf("part" + std::to_string(k) + ".csv");
        // Shards are numbered from 0, so "0/3", "1/3" and "2/3" together cover the sweep.
        const test::CliResult shard =
            Run(With(Grid, {"--summary", part, "--shard", std::to_string(k) + "/3"}));
        ASSERT_EQ(shard.Status, 0) << shard.Err;
        parts.push_back(part);
    }
    // The part files go last, as plain arguments after the options; Grid is repeated because the
    // report of a merge needs the sweep's options.
    const std::vector<std::string> merge =
        With(With(Grid, {"--merge", "--summary", PathOf("merged.csv"), "--report",
                         PathOf("merged.html")}),
             parts);
    const test::CliResult merged = Run(merge);
    ASSERT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(Read("merged.csv"), Read("whole.csv"));
    EXPECT_EQ(AfterCommandLine(Read("merged.html")), AfterCommandLine(html));
    // Shows that the merged page carries its own command line, the section that AfterCommandLine
    // leaves out of the comparison.
    EXPECT_NE(Read("merged.html").find("--merge"), std::string::npos);
}

// With one run of each combination there is no seed's share to show, and no error.
TEST_F(CliFixture, GridReportOfOneRunEachHasNoSeedShare)
{
    // Without --runs each of the two values is run once, so no two runs differ in their seed
    // alone.
    const test::CliResult result =
        Run({"--sweep", "pbowl-limit=20,60", "--steps", "100", "--clock-start", "1", "--summary",
             PathOf("s.csv"), "--report", PathOf("r.html")});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::string html = Read("r.html");
    EXPECT_NE(html.find("<section id=\"summary\">"), std::string::npos);
    EXPECT_EQ(html.find("<section id=\"seed\">"), std::string::npos);
    EXPECT_NE(html.find("id=\"metric-pbowls_final\""), std::string::npos);
}

// Each refusal is one line, status 2, and leaves neither the summary nor the report.
TEST_F(CliFixture, GridReportRefusesWhatItCannotDraw)
{
    const std::string part = PathOf("part.csv");
    // Shard 0/1 is the whole sweep as one part, so a merge case below is refused for its options
    // and not for runs it lacks.
    ASSERT_EQ(Run(With(Grid, {"--summary", part, "--shard", "0/1"})).Status, 0);
    const std::string summary = PathOf("s.csv");
    const std::string report = PathOf("r.html");
    // Most cases are conflicts between options. The merge with "pbowl-limit=20,60" describes a
    // sweep that the part does not belong to, and the last case fails on the report's path, where
    // the summary must not stay behind either.
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {With(Grid, {"--summary", summary, "--report", report, "--shard", "0/3"}),
         "--report needs the whole sweep and cannot be used with --shard"},
        {{"--steps", "10", "--report", report},
         "--report needs --sweep, --design, --find or --calibrate"},
        {{"--merge", "--summary", summary, "--report", report, part},
         "--report of a merged sweep needs the sweep's options again"},
        {With(With(Grid, {"--merge", "--summary", summary, "--report", report, "--jobs", "2"}),
              {part}),
         "not --jobs"},
        {{"--merge", "--sweep", "pbowl-limit=20,60", "--clock-start", "1700000000", "--summary",
          summary, "--report", report, part},
         "is a part of another sweep or other runs"},
        {With(Grid, {"--summary", summary, "--report", PathOf("missing/r.html")}),
         "--report: cannot write"},
    };
    // The cases share the two output paths, and the setup wrote only part.csv, so a file found at
    // either path was left by a refused run.
    for (const auto& refused : cases) {
        const test::CliResult result = Run(refused.Args);
        EXPECT_EQ(result.Status, 2) << refused.Message;
        // Only a part of each message is compared; the line count below checks that nothing else
        // was printed.
        EXPECT_NE(result.Err.find(refused.Message), std::string::npos) << result.Err;
        EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
        EXPECT_FALSE(std::filesystem::exists(summary)) << refused.Message;
        EXPECT_FALSE(std::filesystem::exists(report)) << refused.Message;
    }
}
