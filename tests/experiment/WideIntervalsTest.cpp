// SPDX-License-Identifier: MIT
#include "analysis/WideIntervals.h"
#include "analysis/ExperimentReport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelloria {
namespace {

IndexRow Row(std::string method, std::string parameter)
{
    IndexRow row;
    row.Metric = "y";
    row.Method = std::move(method);
    row.Parameter = std::move(parameter);
    return row;
}

// The N asked for is N * (conf / 0.1)^2 rounded up to what the design takes,
// worked here by hand: 512 * 1.715^2 = 1505.9, whose power of two is 2048; the
// same interval on a Latin hypercube asks for 1506.
TEST(WideIntervals, AsksForTheNThatNarrowsTheWidestToTheLimit)
{
    IndexRow sobol = Row("sobol", "a");
    sobol.S1Conf = 0.124;
    sobol.STConf = 0.1715;
    IndexRow narrow = Row("sobol", "b");
    narrow.STConf = 0.1;
    narrow.ST = 0.9; // an index, not an interval: never wide
    IndexRow seed = Row("sobol", "(seed)");
    seed.SeedShareConf = 0.11;
    const std::vector<IndexRow> rows{sobol, narrow, seed};

    ReportInput input;
    input.Method = "sobol";
    input.Samples = 512;
    const WideIntervals wide(input, rows);
    EXPECT_TRUE(wide.Wide(sobol, &IndexRow::STConf));
    EXPECT_TRUE(wide.Wide(sobol, &IndexRow::S1Conf));
    EXPECT_FALSE(wide.Wide(narrow, &IndexRow::STConf));
    EXPECT_FALSE(wide.Wide(narrow, &IndexRow::ST));
    EXPECT_TRUE(wide.Wide(seed, &IndexRow::SeedShareConf));
    EXPECT_EQ(wide.Note(), "Marked intervals are wider than 0.1: S1_conf up to 0.124 (1 row), "
                           "ST_conf up to 0.172 (1 row), seed_share_conf up to 0.11 (1 row). "
                           "Intervals narrow as 1/\u221aN: --samples 2048 (now 512) would bring "
                           "the widest to about 0.1.");

    const struct {
        std::string Method;
        std::int64_t Samples;
        bool Grid;
        std::string Asked;
    } designs[] = {
        {"lhs", 512, false, "--samples 1506 (now 512)"},
        // A file design's N is its rows, a grid's its runs of each combination.
        {"file", 0, false, "a design of 15 rows (now 5)"},
        {"grid", 0, true, "--runs 9 (now 3)"},
    };
    for (const auto& design : designs) {
        ReportInput other;
        other.Method = design.Method;
        other.Samples = design.Samples;
        other.Runs = 3;
        other.RowValues.assign(5, {});
        if (design.Grid) {
            other.SweptValues = {{1, 2}};
        }
        EXPECT_NE(WideIntervals(other, rows).Note().find(design.Asked), std::string::npos)
            << WideIntervals(other, rows).Note();
    }
}

// mu* is in the metric's units: its interval is judged against the largest mu*.
// An interval no N can narrow says so instead of asking for an absurd N.
TEST(WideIntervals, JudgesMuStarByItsMetricAndRefusesAnAbsurdN)
{
    IndexRow big = Row("morris", "a");
    big.MuStar = 40;
    big.MuStarConf = 6; // 0.15 of 40
    IndexRow small = Row("morris", "b");
    small.MuStar = 2;
    small.MuStarConf = 3.9; // wide against its own mu*, narrow against the metric's
    ReportInput input;
    input.Method = "morris";
    input.Samples = 10;
    const std::vector<IndexRow> rows{big, small};
    const WideIntervals wide(input, rows);
    EXPECT_TRUE(wide.Wide(big, &IndexRow::MuStarConf));
    EXPECT_FALSE(wide.Wide(small, &IndexRow::MuStarConf));
    // 10 * 1.5^2 = 22.5
    EXPECT_NE(wide.Note().find("mu_star_conf up to 0.15 of the largest \u03bc* (1 row)"),
              std::string::npos)
        << wide.Note();
    EXPECT_NE(wide.Note().find("--samples 23 (now 10)"), std::string::npos) << wide.Note();

    IndexRow absurd = Row("sobol", "a");
    absurd.STConf = 1e17;
    IndexRow nan = Row("sobol", "b");
    nan.STConf = std::nan("");
    input.Method = "sobol";
    for (const IndexRow& row : {absurd, nan}) {
        const std::vector<IndexRow> one{row};
        EXPECT_NE(WideIntervals(input, one).Note().find("No practical N"), std::string::npos)
            << row.Parameter;
    }
    const std::vector<IndexRow> none{Row("sobol", "a")};
    EXPECT_EQ(WideIntervals(input, none).Note(), "");
}

} // namespace
} // namespace pelloria
