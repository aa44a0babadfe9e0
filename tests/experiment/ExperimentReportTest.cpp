// SPDX-License-Identifier: MIT
#include "analysis/ExperimentReport.h"
#include "analysis/IndexCharts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelloria {
namespace {

// Charts as marked SVG files, so that a test sees which chart went where and
// that the file's prologue does not reach the page.
class MarkedCharts final : public IndexCharts {
public:
    std::string SobolBars(std::string_view metric, const std::vector<IndexRow>& rows) override
    {
        return File("sobol-" + std::string(metric), rows.size());
    }
    std::string MorrisPlot(std::string_view metric, const std::vector<IndexRow>& rows) override
    {
        return File("morris-" + std::string(metric), rows.size());
    }
    std::string SeedShareBars(const std::vector<IndexRow>& seedRows) override
    {
        return File("seed", seedRows.size());
    }

    std::vector<std::string> Drawn;

private:
    std::string File(const std::string& name, std::size_t rows)
    {
        Drawn.push_back(name + "/" + std::to_string(rows));
        return "<?xml version=\"1.0\"?>\n<svg id=\"" + name + "\"></svg>";
    }
};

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
    input.CommandLine = "pelloria-sim --design " + method + " --summary a&b.csv";
    input.Version = "1.0.0.1";
    input.Method = std::move(method);
    input.Ranges = {{"pbowl-limit", 1, 9}};
    input.RowValues = {{3}, {8}};
    input.Runs = 2;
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
    MarkedCharts charts;
    const std::string html = ReportHtml(input, charts);

    EXPECT_EQ(charts.Drawn, (std::vector<std::string>{"seed/1", "morris-y/1"}));
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    EXPECT_NE(html.find("<svg id=\"morris-y\">"), std::string::npos);
    EXPECT_NE(html.find("<code>pelloria-sim --design morris --summary a&amp;b.csv</code>"),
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

    // y's lowest is run 1 (row 0, replicate 1), its highest run 2 (row 1, replicate 0).
    // Each replays as fast as possible.
    EXPECT_NE(html.find("<code>pelloria --clock-start 101 --frame small --set pbowl-limit=3 --set "
                        "cbowl-speed=4 --stop-at 600 --fast</code>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<code>?clock-start=102&amp;set=pbowl-limit=8&amp;set=cbowl-speed=4&amp;"
                        "frame=small&amp;start&amp;stop-at=600&amp;speed=fast</code>"),
              std::string::npos);
    // A constant metric's extremes are the first run, both.
    EXPECT_EQ(Count(html, "--clock-start 100 "), 2U);
    EXPECT_EQ(Count(html, "<section class=\"metric\""), 2U);
    EXPECT_EQ(html.find("http:"), std::string::npos);
    EXPECT_EQ(html.find("https:"), std::string::npos);
    EXPECT_EQ(html.find(" src="), std::string::npos);
}

TEST(ExperimentReport, DrawsTheChartOfItsMethod)
{
    ReportInput sobol = TwoRows("sobol");
    IndexRow first = Row("y", "sobol", "pbowl-limit");
    first.S1 = 0.5;
    IndexRow pair = Row("y", "sobol", "pbowl-limit:cbowl-speed");
    pair.S2 = 0.125;
    sobol.Indices = {first, pair};
    MarkedCharts charts;
    const std::string html = ReportHtml(sobol, charts);
    EXPECT_EQ(charts.Drawn, (std::vector<std::string>{"sobol-y/2"}));
    EXPECT_NE(html.find("<th>S1</th><th>S1_conf</th><th>ST</th><th>ST_conf</th><th>S2</th>"),
              std::string::npos);

    // A grid sweep of one run per row: its summary chart, no indices, no seed.
    ReportInput grid = TwoRows("grid");
    grid.Runs = 1;
    grid.RowValues = {{3}, {5}, {8}, {9}};
    grid.SummaryChartSvg = "<?xml version=\"1.0\"?>\n<svg id=\"summary\"></svg>";
    MarkedCharts none;
    const std::string gridHtml = ReportHtml(grid, none);
    EXPECT_TRUE(none.Drawn.empty());
    EXPECT_NE(gridHtml.find("<section id=\"summary\">\n<h2>Summary</h2>\n<svg id=\"summary\">"),
              std::string::npos);
    EXPECT_EQ(gridHtml.find("Seed share"), std::string::npos);
    EXPECT_NE(gridHtml.find("id=\"metric-never\""), std::string::npos);
}

TEST(ExperimentReport, RefusesColumnsThatDoNotMatchTheRuns)
{
    MarkedCharts charts;
    ReportInput shortMetric = TwoRows("lhs");
    shortMetric.Metrics[1].Values.pop_back();
    EXPECT_THROW(ReportHtml(shortMetric, charts), std::invalid_argument);
    ReportInput shortClock = TwoRows("lhs");
    shortClock.ClockStarts.pop_back();
    EXPECT_THROW(ReportHtml(shortClock, charts), std::invalid_argument);
    ReportInput wideRow = TwoRows("lhs");
    wideRow.RowValues[0].push_back(1);
    EXPECT_THROW(ReportHtml(wideRow, charts), std::invalid_argument);
}

} // namespace
} // namespace pelloria
