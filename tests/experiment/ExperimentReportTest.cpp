// SPDX-License-Identifier: MIT
#include "analysis/ExperimentReport.h"
#include "analysis/CommandCode.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace pelloria {
namespace {

// Leaves the row's numbers unset; a test then fills in just those that the row's method would
// give.
IndexRow Row(std::string metric, std::string method, std::string parameter)
{
    IndexRow row;
    row.Metric = std::move(metric);
    row.Method = std::move(method);
    row.Parameter = std::move(parameter);
    return row;
}

// Two rows of two runs, varying a over 1..9 with b fixed; y varies, "never" does not.
ReportInput TwoRows(std::string method)
{
    ReportInput input;
    // The ampersand in the file name lets a test see that the command line is escaped for HTML.
    input.CommandLine = "pelloria-sim --design " + method + " --summary a&b.csv";
    input.Version = "1.0.0.1";
    input.Method = std::move(method);
    input.Ranges = {{"pbowl-limit", 1, 9}};
    input.RowValues = {{3}, {8}};
    input.Runs = 2;
    // One entry per run, row by row with the replicates of a row side by side: run = row * Runs +
    // replicate. The metric values below use the same order, so their position leads back to the
    // clock start and the row's settings.
    input.ClockStarts = {100, 101, 102, 103};
    input.Metrics = {{"y", {5, 2, 9, 7}}, {"never", {0, 0, 0, 0}}};
    input.FixedSettings = {{"cbowl-speed", 4}};
    input.Frame = "small";
    input.Steps = 600;
    return input;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The page as text, without the marks that keep a command's words whole.
std::string Plain(const std::string& html)
{
    return std::regex_replace(html, std::regex("</?span>|<wbr>"), "");
}

// One metric's section of the page.
std::string Section(const std::string& html, const std::string& metric)
{
    const std::size_t start = html.find("<section class=\"metric\" id=\"metric-" + metric + "\"");
    return start == std::string::npos ? std::string()
                                      : html.substr(start, html.find("</section>", start) - start);
}

TEST(ExperimentReport, ShowsEveryMetricWithTheRunsThatReplayItsExtremes)
{
    ReportInput input = TwoRows("morris");
    IndexRow effect = Row("y", "morris", "pbowl-limit");
    effect.Mu = 1.5;
    effect.MuStar = 2.25;
    effect.Sigma = 0.5;
    effect.MuStarConf = 0.125;
    IndexRow constant = Row("never", "morris", "pbowl-limit");
    IndexRow seed = Row("y", "morris", "(seed)");
    seed.SeedShare = 0.25;
    input.Indices = {effect, seed, constant};
    input.Notes = {"never is the same in every run; its indices are left empty"};
    const std::string html = ReportHtml(input);
    const std::string plain = Plain(html);

    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    EXPECT_NE(Section(html, "y").find("<svg class=\"chart morris\""), std::string::npos);
    EXPECT_EQ(Section(html, "never").find("<svg"), std::string::npos);
    EXPECT_NE(html.find("<section id=\"seed\">"), std::string::npos);
    EXPECT_NE(html.find("<figcaption>Morris \u03bc* and \u03c3"), std::string::npos);
    EXPECT_NE(plain.find("<code>pelloria-sim --design morris --summary a&amp;b.csv</code>"),
              std::string::npos);
    EXPECT_NE(html.find("Version: 1.0.0.1"), std::string::npos);
    EXPECT_NE(
        html.find("<strong>morris</strong> \u00b7 2 rows \u00b7 2 runs of each \u00b7 4 runs"),
        std::string::npos);
    EXPECT_NE(html.find("id=\"metric-y\""), std::string::npos);
    EXPECT_NE(html.find("id=\"metric-never\""), std::string::npos);
    EXPECT_NE(html.find("<td data-value=\"2.25\">2.25</td>"), std::string::npos);
    EXPECT_NE(html.find("Seed share: 0.25"), std::string::npos);
    EXPECT_NE(html.find("it has no indices"), std::string::npos);
    EXPECT_NE(html.find("<li>never is the same in every run; its indices are left empty</li>"),
              std::string::npos);

    // y's lowest is run 1 (row 0, replicate 1), its highest run 2 (row 1, replicate 0).
    // Each replays as fast as possible.
    EXPECT_NE(plain.find("<code>pelloria --clock-start 101 --frame small --set pbowl-limit=3 --set "
                         "cbowl-speed=4 --stop-at 600 --fast</code>"),
              std::string::npos)
        << html;
    EXPECT_NE(plain.find("<code>?clock-start=102&amp;set=pbowl-limit=8&amp;set=cbowl-speed=4&amp;"
                         "frame=small&amp;start&amp;stop-at=600&amp;speed=fast</code>"),
              std::string::npos);
    // A constant metric's extremes are the first run, both.
    EXPECT_EQ(Count(plain, "--clock-start 100 "), 2U);
    EXPECT_EQ(Count(html, "<section class=\"metric\""), 2U);
    EXPECT_EQ(html.find("http:"), std::string::npos);
    EXPECT_EQ(html.find("https:"), std::string::npos);
    EXPECT_EQ(html.find(" src="), std::string::npos);
}

// Each word of a command is kept whole, a query may part after each '&', and a
// word longer than any setting's is left free to break.
TEST(ExperimentReport, CommandsWrapOnlyBetweenTheirWords)
{
    EXPECT_EQ(CommandCode("pelloria --clock-start 101 --set pbowl-limit=3"),
              "<code><span>pelloria</span> <span>--clock-start</span> <span>101</span> "
              "<span>--set</span> <span>pbowl-limit=3</span></code>");
    EXPECT_EQ(CommandCode("?clock-start=1&set=a<b"),
              "<code><span>?clock-start=1&amp;</span><wbr><span>set=a&lt;b</span></code>");
    const std::string path = "studies/predators-and-prey/the-first-of-many/runs.csv";
    EXPECT_EQ(CommandCode("--summary " + path), "<code><span>--summary</span> " + path + "</code>");
}

// Each kind of index gets its chart; the table shows only the columns some row
// fills; a grid gets its summary chart, its listed values and no index chart.
TEST(ExperimentReport, DrawsTheChartOfItsMethod)
{
    ReportInput sobol = TwoRows("sobol");
    IndexRow first = Row("y", "sobol", "pbowl-limit");
    first.S1 = 0.5;
    first.S1Conf = 0.05;
    first.ST = 0.625;
    first.STConf = 0.0625;
    IndexRow pair = Row("y", "sobol", "pbowl-limit:cbowl-speed");
    pair.S2 = 0.125;
    pair.S2Conf = 0.03;
    sobol.Indices = {first, pair};
    sobol.Convergence = {
        {"y", "pbowl-limit", "ST", {{1, 0.5, 0.2}, {2, 0.6, 0.1}}},
        {"never", "pbowl-limit", "ST", {{1, 0.5, 0.2}, {2, 0.6, 0.1}}},
    };
    const std::string html = ReportHtml(sobol);
    const std::string y = Section(html, "y");
    for (const std::string chart : {"sobol", "pairs", "convergence"}) {
        EXPECT_EQ(Count(y, "<svg class=\"chart " + chart + "\""), 1U) << chart;
    }
    // A table of each kind, so that each has only its own columns.
    EXPECT_NE(y.find("<th>S1</th><th>S1_conf</th><th>ST</th><th>ST_conf</th></tr>"),
              std::string::npos)
        << y;
    EXPECT_NE(y.find("<th>S2</th><th>S2_conf</th></tr>"), std::string::npos);
    // The guide names what the page shows, and no more.
    EXPECT_NE(html.find("<dt>S1, ST, S2</dt>"), std::string::npos);
    EXPECT_EQ(html.find("<dt>S1_settings"), std::string::npos);
    EXPECT_EQ(html.find("<dt>mu, mu_star"), std::string::npos);

    ReportInput lhs = TwoRows("lhs");
    IndexRow prcc = Row("y", "lhs", "pbowl-limit");
    prcc.PRCC = -0.4;
    prcc.PRCCConf = 0.2;
    lhs.Indices = {prcc};
    const std::string lhsHtml = ReportHtml(lhs);
    EXPECT_EQ(Count(lhsHtml, "<svg class=\"chart prcc\""), 1U);
    EXPECT_NE(lhsHtml.find("<th>PRCC</th><th>PRCC_conf</th></tr>"), std::string::npos);

    // A grid sweep of one run per row: its summary chart, no indices, no seed; a
    // list sweep's values listed, not a range.
    ReportInput grid = TwoRows("grid");
    grid.Runs = 1;
    grid.RowValues = {{3}, {5}, {8}, {9}};
    grid.SweptValues = {{3, 5, 8, 9}};
    grid.SummaryChartSvg = "<?xml version=\"1.0\"?>\n<svg id=\"summary\"></svg>";
    const std::string gridHtml = ReportHtml(grid);
    EXPECT_EQ(gridHtml.find("<svg class=\"chart"), std::string::npos);
    EXPECT_NE(gridHtml.find("<section id=\"summary\">\n<h2>Summary</h2>\n<svg id=\"summary\">"),
              std::string::npos);
    EXPECT_EQ(gridHtml.find("Seed share"), std::string::npos);
    EXPECT_NE(gridHtml.find("id=\"metric-never\""), std::string::npos);
    EXPECT_NE(gridHtml.find("<th class=\"text\">values</th>"), std::string::npos);
    EXPECT_NE(gridHtml.find("<td class=\"text\">3, 5, 8, 9</td>"), std::string::npos);
    EXPECT_EQ(gridHtml.find("<th>from</th>"), std::string::npos);
}

// The noise-free indices and the seed's interval when the rows have them, and a
// main index's interval wider than 0.1 marked with the N that would narrow it.
TEST(ExperimentReport, MarksWideIntervalsAndShowsTheNoiseFreeIndices)
{
    ReportInput input = TwoRows("sobol");
    input.Samples = 64;
    IndexRow limit = Row("y", "sobol", "pbowl-limit");
    limit.S1 = 0.5;
    limit.S1Conf = 0.05;
    limit.ST = 0.7;
    limit.STConf = 0.2;
    limit.S1Settings = 0.45;
    limit.STSettings = 0.6;
    IndexRow seed = Row("y", "sobol", "(seed)");
    seed.SeedShare = 0.25;
    seed.SeedShareConf = 0.125;
    input.Indices = {limit, seed};
    const std::string y = Section(ReportHtml(input), "y");
    EXPECT_NE(y.find("<td class=\"wide\" data-value=\"0.2\">0.2</td>"), std::string::npos) << y;
    EXPECT_NE(y.find("<td data-value=\"0.05\">0.05</td>"), std::string::npos);
    EXPECT_NE(y.find("Seed share: 0.25 <span class=\"wide\">\u00b1 0.125</span>"),
              std::string::npos);
    // 64 * (0.2 / 0.1)^2 = 256, a power of two already.
    EXPECT_NE(y.find("--samples 256 (now 64)"), std::string::npos) << y;
    EXPECT_NE(y.find("<th>S1_settings</th>"), std::string::npos);
    EXPECT_NE(y.find("class=\"bar s1 raw\""), std::string::npos);
    EXPECT_NE(ReportHtml(input).find("<dt>S1_settings, ST_settings"), std::string::npos);
}

TEST(ExperimentReport, RefusesColumnsThatDoNotMatchTheRuns)
{
    ReportInput shortMetric = TwoRows("lhs");
    shortMetric.Metrics[1].Values.pop_back();
    EXPECT_THROW(ReportHtml(shortMetric), std::invalid_argument);
    ReportInput shortClock = TwoRows("lhs");
    shortClock.ClockStarts.pop_back();
    EXPECT_THROW(ReportHtml(shortClock), std::invalid_argument);
    ReportInput wideRow = TwoRows("lhs");
    wideRow.RowValues[0].push_back(1);
    EXPECT_THROW(ReportHtml(wideRow), std::invalid_argument);
    ReportInput swept = TwoRows("grid");
    swept.SweptValues = {{3, 8}, {1}};
    EXPECT_THROW(ReportHtml(swept), std::invalid_argument);
}

} // namespace
} // namespace pelloria
