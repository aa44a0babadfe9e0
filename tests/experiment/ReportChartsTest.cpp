// SPDX-License-Identifier: MIT
#include "analysis/SvgCanvas.h"
#include "analysis/SvgIndexCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace pelloria {
namespace {

IndexRow Row(std::string metric, std::string parameter)
{
    IndexRow row;
    row.Metric = std::move(metric);
    row.Method = "sobol";
    row.Parameter = std::move(parameter);
    return row;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every text of a chart, in order.
std::vector<std::string> Texts(const std::string& svg)
{
    std::vector<std::string> texts;
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        texts.push_back((*it)[1]);
    }
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The whiskers' path: one "M x y H x2" line per whisker and two caps.
std::size_t Whiskers(const std::string& svg)
{
    const std::regex path("<path d=\"([^\"]*)\" class=\"whisker\"/>");
    std::smatch found;
    if (!std::regex_search(svg, found, path)) {
        return 0;
    }
    return Count(found[1], "H");
}

// The names stand whole in a column of their own, the ticks are round with 0
// among them (never a remainder such as 5.55e-17), and the raw indices become
// outlines beside the noise-free ones when the rows have both.
TEST(ReportCharts, SobolBarsNameEverySettingWholeOnRoundTicks)
{
    IndexRow limit = Row("pbowls_mean", "pbowl-limit");
    limit.S1 = 5.551115123125783e-17;
    limit.S1Conf = 0.05;
    limit.ST = 0.6;
    limit.STConf = 0.1;
    IndexRow speed = Row("pbowls_mean", "pbowl-breed-speed");
    speed.S1 = -0.04;
    speed.ST = 0.2;
    const std::string raw = SvgIndexCharts::SobolBars("pbowls_mean", {limit, speed});
    const std::vector<std::string> texts = Texts(raw);
    EXPECT_TRUE(Has(texts, "pbowl-limit"));
    EXPECT_TRUE(Has(texts, "pbowl-breed-speed"));
    EXPECT_TRUE(Has(texts, "0"));
    EXPECT_TRUE(Has(texts, "0.8"));
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("e-"), std::string::npos) << text;
        EXPECT_EQ(text.find("\u2026"), std::string::npos) << text;
    }
    EXPECT_TRUE(Has(texts, "S1"));
    EXPECT_TRUE(Has(texts, "ST"));
    EXPECT_EQ(raw.find(" raw"), std::string::npos);
    EXPECT_EQ(raw.find("S1_settings"), std::string::npos);
    // Only pbowl-limit's two bars have intervals.
    EXPECT_EQ(Whiskers(raw), 2U);

    limit.S1Settings = 0.0;
    limit.STSettings = 0.5;
    limit.STSettingsConf = 0.08;
    const std::string corrected = SvgIndexCharts::SobolBars("pbowls_mean", {limit, speed});
    EXPECT_TRUE(Has(Texts(corrected), "S1_settings"));
    EXPECT_TRUE(Has(Texts(corrected), "ST_settings"));
    EXPECT_NE(corrected.find("class=\"bar s1 raw\""), std::string::npos);
    EXPECT_NE(corrected.find("class=\"bar st\""), std::string::npos);
    EXPECT_EQ(Whiskers(corrected), 3U);

    // Pairs are named whole too, each one apart from the others.
    IndexRow first = Row("pbowls_mean", "pbowl-limit:cbowl-speed");
    first.S2 = 0.1;
    IndexRow second = Row("pbowls_mean", "pbowl-limit:cbowl-breed-life");
    second.S2 = -0.05;
    const std::vector<std::string> pairs =
        Texts(SvgIndexCharts::PairBars("pbowls_mean", {first, second}));
    EXPECT_TRUE(Has(pairs, "pbowl-limit:cbowl-speed"));
    EXPECT_TRUE(Has(pairs, "pbowl-limit:cbowl-breed-life"));
}

// A nearly constant metric's interval of 1e17 runs off the chart, whose axis stays
// that of the bars; a value that is not a number is left to the table.
TEST(ReportCharts, AnAbsurdIntervalLeavesTheAxisToTheBars)
{
    IndexRow absurd = Row("cbowls_max", "pbowl-limit");
    absurd.S1 = 0.25;
    absurd.S1Conf = 1e17;
    absurd.ST = std::nan("");
    absurd.STConf = 0.1;
    IndexRow plain = Row("cbowls_max", "cbowl-speed");
    plain.S1 = 0.5;
    plain.ST = 0.75;
    const std::string svg = SvgIndexCharts::SobolBars("cbowls_max", {absurd, plain});
    const std::vector<std::string> texts = Texts(svg);
    EXPECT_TRUE(Has(texts, "0"));
    EXPECT_TRUE(Has(texts, "1.5"));
    EXPECT_FALSE(Has(texts, "2"));
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("e+"), std::string::npos);
    // Only the absurd interval's whisker: the undefined ST has neither bar nor whisker.
    EXPECT_EQ(Whiskers(svg), 1U);
}

// A bar without an interval has no whisker, not one of length 0.
TEST(ReportCharts, SeedShareBarsHaveWhiskersOnlyWhereThereIsAnInterval)
{
    IndexRow with = Row("pbowls_final", "(seed)");
    with.SeedShare = 0.35;
    with.SeedShareConf = 0.04;
    IndexRow without = Row("cbowls_final", "(seed)");
    without.SeedShare = 0.1;
    EXPECT_EQ(Whiskers(SvgIndexCharts::SeedShareBars({with, without})), 1U);
    const std::string bare = SvgIndexCharts::SeedShareBars({without});
    EXPECT_EQ(bare.find("whisker"), std::string::npos);
    EXPECT_TRUE(Has(Texts(bare), "cbowls_final"));

    // A share's axis starts at 0 even where an interval reaches below it.
    with.SeedShare = 0.02;
    with.SeedShareConf = 0.05;
    for (const std::string& text : Texts(SvgIndexCharts::SeedShareBars({with}))) {
        EXPECT_NE(text.front(), '-') << text;
    }
}

// PRCC runs from -1 to 1 whatever its values, 0 in the middle.
TEST(ReportCharts, PrccBarsSpanMinusOneToOne)
{
    IndexRow row = Row("pbowls_max", "cbowl-gain");
    row.Method = "lhs";
    row.PRCC = 0.3;
    row.PRCCConf = 0.1;
    const std::vector<std::string> texts = Texts(SvgIndexCharts::PrccBars("pbowls_max", {row}));
    for (const std::string tick : {"-1", "-0.5", "0", "0.5", "1"}) {
        EXPECT_TRUE(Has(texts, tick)) << tick;
    }
}

// mu* against sigma: each setting named beside its point, two points in one
// place still two names apart with a line back, and the noise line marked.
TEST(ReportCharts, MorrisPlotNamesEachPointAndMarksTheNoise)
{
    std::vector<IndexRow> rows;
    for (const std::string name : {"pbowl-limit", "cbowl-speed", "cbowl-gain"}) {
        IndexRow row = Row("pbowls_final", name);
        row.Method = "morris";
        row.MuStar = name == "cbowl-gain" ? 30.0 : 2.0;
        row.Sigma = name == "cbowl-gain" ? 12.0 : 1.0;
        row.MuStarConf = 0.5;
        row.MuStarNoise = 4;
        rows.push_back(row);
    }
    const std::string svg = SvgIndexCharts::MorrisPlot("pbowls_final", rows);
    const std::vector<std::string> texts = Texts(svg);
    for (const std::string name : {"pbowl-limit", "cbowl-speed", "cbowl-gain", "noise", "0"}) {
        EXPECT_TRUE(Has(texts, name)) << name;
    }
    EXPECT_NE(svg.find("class=\"noise\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"leader\""), std::string::npos);
    // The two names at one point lie a line apart.
    const std::regex name(
        "<text x=\"[0-9.]+\" y=\"([0-9.]+)\"[^>]*>(pbowl-limit|cbowl-speed)</text>");
    std::vector<double> baselines;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), name); it != std::sregex_iterator();
         ++it) {
        baselines.push_back(std::stod((*it)[1]));
    }
    ASSERT_EQ(baselines.size(), 2U);
    EXPECT_GE(std::abs(baselines[0] - baselines[1]), SvgCanvas::FONT_SIZE);
}

// One panel per setting, named whole; a setting's noise-free indices in place of
// its raw ones when both are given; nothing for a metric without any.
TEST(ReportCharts, ConvergenceHasAPanelPerSetting)
{
    const auto series = [](std::string parameter, std::string index) {
        return IndexConvergence{"y",
                                std::move(parameter),
                                std::move(index),
                                {{8, 0.5, 0.3}, {16, 0.45, 0.2}, {32, 0.4, 0.14}, {64, 0.42, 0.1}}};
    };
    const std::vector<IndexConvergence> raw{series("pbowl-breed-speed", "ST"),
                                            series("pbowl-breed-speed", "S1"),
                                            series("cbowl-gain", "ST")};
    const std::string svg = SvgIndexCharts::Convergence("y", raw);
    const std::vector<std::string> texts = Texts(svg);
    for (const std::string text : {"pbowl-breed-speed", "cbowl-gain", "S1", "ST", "8", "64", "0"}) {
        EXPECT_TRUE(Has(texts, text)) << text;
    }
    // S1 leads the legend, whatever the order of the series.
    EXPECT_LT(std::find(texts.begin(), texts.end(), "S1"),
              std::find(texts.begin(), texts.end(), "ST"));
    // Two panels' lines and the legend's sample.
    EXPECT_EQ(Count(svg, "class=\"line st\""), 3U);
    EXPECT_EQ(Count(svg, "class=\"line st whisker\""), 2U);

    // cbowl-gain's ST_settings stands in for its ST; pbowl-breed-speed keeps its own.
    std::vector<IndexConvergence> both = raw;
    both.push_back(series("cbowl-gain", "ST_settings"));
    const std::string corrected = SvgIndexCharts::Convergence("y", both);
    EXPECT_TRUE(Has(Texts(corrected), "ST_settings"));
    EXPECT_TRUE(Has(Texts(corrected), "pbowl-breed-speed"));
    // One ST line each and the legend's two samples, ST and ST_settings.
    EXPECT_EQ(Count(corrected, "class=\"line st\""), 4U);
    EXPECT_EQ(SvgIndexCharts::Convergence("other", raw), "");
}

// The estimate of a text's width is a bound: no fewer than 0.6 em a character,
// a wide letter more, and a character written in two bytes counted once.
TEST(ReportCharts, TextWidthIsAConservativeBound)
{
    constexpr double EM = SvgCanvas::FONT_SIZE;
    EXPECT_GE(SvgCanvas::TextWidth("pbowl-limit"), 11 * 0.6 * EM);
    EXPECT_GT(SvgCanvas::TextWidth("WWW"), SvgCanvas::TextWidth("iii"));
    EXPECT_LT(SvgCanvas::TextWidth("\u03bc"), SvgCanvas::TextWidth("ab"));
}

} // namespace
} // namespace pelloria
