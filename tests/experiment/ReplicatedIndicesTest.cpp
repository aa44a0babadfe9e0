// SPDX-License-Identifier: MIT
// The indices of designs with several runs per row: the seed's share and its
// interval, the settings' indices with the seed's noise taken out, mu*'s noise
// floor, metrics too nearly constant to analyse, and the indices' convergence.
#include "IndexFixture.h"
#include "SaltelliFixture.h"
#include "analysis/IndexConvergence.h"
#include "analysis/IntervalBound.h"
#include "analysis/ReplicateRows.h"
#include "analysis/SensitivityAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace pelloria {
namespace {

using test::Evaluate;
using test::Find;
using test::Ishigami;
using test::MorrisDesign;
using test::SaltelliDesign;

// `runs` runs of each row's value, each with Gaussian noise of variance `noise`.
std::vector<double> Replicated(const std::vector<double>& rows, std::size_t runs, double noise,
                               std::uint64_t seed)
{
    std::mt19937_64 engine(seed);
    std::normal_distribution<double> gauss(0, std::sqrt(noise));
    std::vector<double> values;
    for (const double row : rows) {
        for (std::size_t r = 0; r < runs; ++r) {
            values.push_back(row + gauss(engine));
        }
    }
    return values;
}

// Each row's mean over its runs, summed in run order as the analysis sums it.
std::vector<double> Means(const std::vector<double>& values, std::size_t runs)
{
    std::vector<double> means;
    for (std::size_t row = 0; row < values.size() / runs; ++row) {
        double sum = 0;
        for (std::size_t r = 0; r < runs; ++r) {
            sum += values[row * runs + r];
        }
        means.push_back(sum / static_cast<double>(runs));
    }
    return means;
}

// The truth lies within the interval, and the interval is a real one.
void ExpectCovers(const std::optional<double>& estimate, const std::optional<double>& conf,
                  double truth, double widest, const std::string& what)
{
    ASSERT_TRUE(estimate.has_value()) << what;
    ASSERT_TRUE(conf.has_value()) << what;
    EXPECT_GT(*conf, 0.0) << what;
    EXPECT_LT(*conf, widest) << what;
    EXPECT_LE(std::abs(*estimate - truth), *conf)
        << what << ": " << *estimate << " ± " << *conf << " vs " << truth;
}

// Of `draws` independent draws, how many hold the truth within their interval: a
// 95 % interval should in about 95 % of them, and an estimate biased by as much as
// its interval in far fewer.
struct Coverage {
    int Held = 0;
    int Draws = 0;
    void Add(const std::optional<double>& estimate, const std::optional<double>& conf, double truth)
    {
        ++Draws;
        Held += estimate && conf && *conf > 0 && std::abs(*estimate - truth) <= *conf ? 1 : 0;
    }
    // At least 34 of 40, which a 95 % interval misses about once in 200 times.
    bool Holds() const { return Held * 40 >= 34 * Draws; }
};

struct Components {
    std::size_t Runs;
    double Settings;
    double Noise;
};

class SeedShareOfKnownComponents : public ::testing::TestWithParam<Components> {};

// Rows whose means differ with variance `Settings`, each run off its row's mean
// with variance `Noise`: the share is Noise / (Settings + Noise), 1 when the rows
// do not differ. The within-row variance with ddof 0 over the total variance, as
// the share was once taken, gives (R - 1) / R of that, half of it at R = 2.
TEST_P(SeedShareOfKnownComponents, HoldsTheShareWithinItsInterval)
{
    const Components& c = GetParam();
    const double truth = c.Noise / (c.Settings + c.Noise);
    Coverage coverage;
    double widest = 0;
    for (std::uint64_t draw = 0; draw < 40; ++draw) {
        std::mt19937_64 engine(100 + draw);
        std::normal_distribution<double> gauss(0, 1);
        std::vector<double> rows(500);
        for (double& row : rows) {
            row = 50 + std::sqrt(c.Settings) * gauss(engine);
        }
        std::vector<std::string> warnings;
        const std::vector<IndexRow> shares =
            SeedShares("lhs", static_cast<std::int64_t>(c.Runs),
                       {{"m", Replicated(rows, c.Runs, c.Noise, 200 + draw)}}, draw, 200, warnings);
        ASSERT_EQ(shares.size(), 1U);
        EXPECT_TRUE(warnings.empty());
        coverage.Add(shares[0].SeedShare, shares[0].SeedShareConf, truth);
        widest = std::max(widest, shares[0].SeedShareConf.value_or(0));
    }
    EXPECT_TRUE(coverage.Holds()) << coverage.Held << " of " << coverage.Draws;
    EXPECT_LT(widest, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedShareOfKnownComponents,
                         ::testing::Values(Components{2, 0, 1}, Components{4, 0, 1},
                                           Components{2, 4, 1}, Components{4, 1, 3},
                                           Components{3, 1, 1}));

// The Ishigami function with Gaussian noise of variance 16 on each of two runs
// of a row (a row mean's noise 8, against the function's variance 13.8): the
// settings' indices find the function's own, where the raw ST, which hold the
// noise, miss them; the raw indices are those of the row means.
TEST(SettingsIndices, TakeTheSeedsNoiseOutOfTheIshigamiIndices)
{
    const Design design = SaltelliDesign(3, 4096, true);
    const std::vector<double> runs = Replicated(Evaluate(design, Ishigami), 2, 16, 5);
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows = AnalyseDesign(design, 2, {{"y", runs}}, warnings);
    const std::vector<IndexRow> ofMeans =
        AnalyseDesign(design, 1, {{"y", Means(runs, 2)}}, warnings);
    EXPECT_TRUE(warnings.empty());
    const test::IshigamiTruth truth = test::IshigamiIndices();
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = "x" + std::to_string(i + 1);
        const IndexRow& row = Find(rows, "y", name);
        ExpectCovers(row.S1Settings, row.S1SettingsConf, truth.S1[i], 0.15, "S1_settings " + name);
        ExpectCovers(row.STSettings, row.STSettingsConf, truth.ST[i], 0.15, "ST_settings " + name);
        ASSERT_TRUE(row.ST && row.STConf);
        EXPECT_GT(std::abs(*row.ST - truth.ST[i]), *row.STConf) << "ST " << name;
        const IndexRow& raw = Find(ofMeans, "y", name);
        EXPECT_EQ(row.S1, raw.S1);
        EXPECT_EQ(row.S1Conf, raw.S1Conf);
        EXPECT_EQ(row.ST, raw.ST);
        EXPECT_EQ(row.STConf, raw.STConf);
    }
    const std::array<std::pair<const char*, double>, 3> pairs{
        {{"x1:x2", 0.0}, {"x1:x3", truth.S13}, {"x2:x3", 0.0}}};
    for (const auto& [pair, s2] : pairs) {
        const IndexRow& row = Find(rows, "y", pair);
        ExpectCovers(row.S2Settings, row.S2SettingsConf, s2, 0.15,
                     std::string("S2_settings ") + pair);
        EXPECT_EQ(row.S2, Find(ofMeans, "y", pair).S2);
    }
}

// Every run of every row from the same distribution: the seed is the whole
// variance, and every setting's index, once the noise is out, is 0.
TEST(SettingsIndices, AreZeroWhenOnlyTheSeedVaries)
{
    for (const std::size_t runs : {2U, 4U}) {
        const Design design = SaltelliDesign(3, 512, true);
        const std::vector<double> values =
            Replicated(std::vector<double>(design.Values.size(), 100), runs, 1, 21 + runs);
        std::vector<std::string> warnings;
        const std::vector<IndexRow> rows =
            AnalyseDesign(design, static_cast<std::int64_t>(runs), {{"y", values}}, warnings);
        const std::string at = " at R = " + std::to_string(runs);
        for (const IndexRow& row : rows) {
            if (row.Parameter == SEED_PARAMETER) {
                ExpectCovers(row.SeedShare, row.SeedShareConf, 1.0, 0.2, "seed share" + at);
                continue;
            }
            const bool pair = row.Parameter.find(':') != std::string::npos;
            const auto covers = [&](const std::optional<double>& index,
                                    const std::optional<double>& conf, const std::string& name) {
                ASSERT_TRUE(index && conf) << name << at;
                EXPECT_LE(std::abs(*index), *conf) << name << " " << row.Parameter << at;
                EXPECT_LE(*conf, 1.0) << name << " " << row.Parameter << at;
            };
            if (pair) {
                covers(row.S2Settings, row.S2SettingsConf, "S2_settings");
            } else {
                covers(row.S1Settings, row.S1SettingsConf, "S1_settings");
                covers(row.STSettings, row.STSettingsConf, "ST_settings");
            }
        }
    }
}

// Morris with one setting of effect and two inert, each run off by Gaussian noise:
// the inert settings' mu* is the noise's alone, which mu_star_noise predicts.
TEST(MorrisNoise, IsTheMuStarOfAnInertSetting)
{
    const Design design = MorrisDesign(3, 400, 4);
    const std::vector<double> rows = Evaluate(design, [](const auto& u) { return 2 * u[0]; });
    // A row mean of two runs of noise 0.09 has noise 0.045; Δ = 2/3 at 4 levels.
    const double expected = std::sqrt(2 * 0.045) * std::sqrt(2 / std::numbers::pi) * 1.5;
    Coverage coverage;
    for (std::uint64_t draw = 0; draw < 20; ++draw) {
        std::vector<std::string> warnings;
        const std::vector<IndexRow> out =
            AnalyseDesign(design, 2, {{"y", Replicated(rows, 2, 0.09, 300 + draw)}}, warnings);
        for (const std::string name : {"x2", "x3"}) {
            const IndexRow& row = Find(out, "y", name);
            ASSERT_TRUE(row.MuStarNoise.has_value());
            EXPECT_NEAR(*row.MuStarNoise, expected, 0.05 * expected) << name;
            coverage.Add(row.MuStar, row.MuStarConf, *row.MuStarNoise);
        }
        const IndexRow& x1 = Find(out, "y", "x1");
        EXPECT_GT(*x1.MuStar - *x1.MuStarConf, 4 * *x1.MuStarNoise);
    }
    EXPECT_TRUE(coverage.Holds()) << coverage.Held << " of " << coverage.Draws;
}

// A metric is too nearly constant to analyse when fewer than 5 rows, or than 1 %
// of them, differ from its most common row mean.
TEST(DegenerateMetrics, AreThoseOfTooFewDifferingRows)
{
    struct Case {
        std::size_t Rows;
        std::size_t Differing;
        bool Degenerate;
    };
    for (const Case& c : {Case{256, 4, true}, Case{256, 5, false}, Case{2048, 20, true},
                          Case{2048, 21, false}, Case{256, 0, true}}) {
        std::vector<double> values(c.Rows, 3.0);
        for (std::size_t i = 0; i < c.Differing; ++i) {
            // Two values beside the common one: the differing rows need not agree.
            values[i * 7] = i % 2 == 0 ? 1.0 : 2.0;
        }
        const ReplicateRows rows = ReplicateRows::Of(values, 1);
        EXPECT_EQ(rows.Differing(), c.Differing) << c.Rows;
        EXPECT_EQ(rows.TooFewDiffer(), c.Degenerate) << c.Differing << " of " << c.Rows;
    }
}

// Such a metric gets no settings' indices and one line, and no index of a metric
// that is analysed is ever wider than MAX_HALF_WIDTH.
TEST(DegenerateMetrics, GetEmptyIndicesAndOneLine)
{
    const Design design = SaltelliDesign(2, 512, false);
    const std::size_t rows = design.Values.size();
    std::vector<double> rare(rows, 0.0);
    for (std::size_t i = 0; i < 12; ++i) {
        rare[i * 101] = 1;
    }
    // 21 rows differ, enough to be analysed, but one is an A row and the others
    // AB rows: the A and B rows, whose variance is under every index, are alike in
    // every resample that misses that one, but for rounding, which gave intervals
    // of 1e17.
    std::vector<double> oneA(rows, 0.0);
    for (std::size_t i = 0; i < 21; ++i) {
        oneA[(i * 7 % 512) * 4 + (i == 0 ? 0 : 1 + i % 2)] = 0.1 * static_cast<double>(i + 1);
    }
    std::vector<std::string> warnings;
    const std::vector<IndexRow> out =
        AnalyseDesign(design, 1, {{"rare", rare}, {"one_a", oneA}}, warnings);
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_EQ(warnings[0],
              "rare differs from its most common value in 12 of 2048 rows; its indices are left "
              "empty");
    EXPECT_EQ(warnings[1].rfind("one_a: ", 0), 0U) << warnings[1];
    EXPECT_NE(warnings[1].find(" wider than 10 and "), std::string::npos) << warnings[1];
    for (const IndexRow& row : out) {
        for (const IndexColumn& column : INDEX_COLUMNS) {
            const std::optional<double>& value = row.*column.Field;
            if (row.Metric == "rare") {
                EXPECT_FALSE(value.has_value()) << column.Name;
            } else if (value) {
                EXPECT_LE(std::abs(*value), MAX_HALF_WIDTH) << column.Name << " " << row.Parameter;
            }
        }
    }
}

TEST(DegenerateMetrics, AnIntervalWiderThanTheBoundIsLeftEmptyWithItsIndex)
{
    IndexRow wide;
    wide.Metric = "cbowls_min";
    wide.Parameter = "cbowl-speed";
    wide.S1 = 0.2;
    wide.S1Conf = 0.1;
    wide.ST = 3e16;
    wide.STConf = 1e17;
    wide.STSettings = 0.5;
    wide.STSettingsConf = 10.5;
    IndexRow seed;
    seed.Metric = "cbowls_min";
    seed.Parameter = std::string(SEED_PARAMETER);
    seed.SeedShare = 0.5;
    seed.SeedShareConf = MAX_HALF_WIDTH;
    // mu* is in the metric's units: a count's can be in the hundreds.
    IndexRow morris;
    morris.Metric = "pbowls_max";
    morris.Method = "morris";
    morris.Parameter = "pbowl-limit";
    morris.MuStar = 400;
    morris.MuStarConf = 60;
    std::vector<IndexRow> rows{wide, seed, morris};
    std::vector<std::string> warnings;
    DropWideIntervals(rows, warnings);
    EXPECT_EQ(rows[0].S1, 0.2);
    EXPECT_EQ(rows[0].S1Conf, 0.1);
    EXPECT_FALSE(rows[0].ST || rows[0].STConf || rows[0].STSettings || rows[0].STSettingsConf);
    EXPECT_EQ(rows[1].SeedShareConf, MAX_HALF_WIDTH);
    EXPECT_EQ(rows[2].MuStarConf, 60);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0], "cbowls_min: ST of cbowl-speed and ST_settings of cbowl-speed have "
                           "intervals wider than 10 and are left empty");
}

// The convergence's last point is the full estimate, and each share's point the
// estimate of a design of those base points (or trajectories) alone.
TEST(IndexConvergence, EachShareIsTheEstimateOfItsPointsAlone)
{
    const auto f = [](const std::vector<double>& u) {
        return u[0] + 2 * u[1] * u[1] + u[0] * u[2];
    };
    const Design sobol = SaltelliDesign(3, 64, false);
    const Design sobolQuarter = SaltelliDesign(3, 16, false);
    const Design morris = MorrisDesign(3, 24, 4);
    const Design morrisQuarter = MorrisDesign(3, 6, 4);
    struct Case {
        const Design& Whole;
        const Design& Quarter;
        std::vector<std::int64_t> Points;
        std::vector<std::string> Indices;
    };
    const std::vector<Case> cases{
        {sobol, sobolQuarter, {8, 16, 32, 64}, {"S1", "ST", "S1_settings", "ST_settings"}},
        // 24 trajectories: an eighth is 3, a quarter 6.
        {morris, morrisQuarter, {3, 6, 12, 24}, {"mu_star"}}};
    for (const Case& c : cases) {
        const std::vector<double> runs = Replicated(Evaluate(c.Whole, f), 2, 0.01, 41);
        const std::vector<double> quarterRuns(
            runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(2 * c.Quarter.Values.size()));
        std::vector<std::string> warnings;
        const std::vector<IndexRow> whole = AnalyseDesign(c.Whole, 2, {{"y", runs}}, warnings);
        const std::vector<IndexRow> quarter =
            AnalyseDesign(c.Quarter, 2, {{"y", quarterRuns}}, warnings);
        const std::vector<IndexConvergence> convergence =
            IndexConvergences(c.Whole, 2, {{"y", runs}});
        ASSERT_EQ(convergence.size(), 3 * c.Indices.size());
        for (const IndexConvergence& index : convergence) {
            EXPECT_EQ(index.Metric, "y");
            EXPECT_NE(std::find(c.Indices.begin(), c.Indices.end(), index.Index), c.Indices.end());
            std::vector<std::int64_t> points;
            for (const ConvergencePoint& point : index.Points) {
                points.push_back(point.Points);
            }
            ASSERT_EQ(points, c.Points) << index.Index;
            const IndexColumn* value = nullptr;
            const IndexColumn* conf = nullptr;
            for (const IndexColumn& column : INDEX_COLUMNS) {
                value = column.Name == index.Index ? &column : value;
                conf = column.Name == index.Index + "_conf" ? &column : conf;
            }
            ASSERT_TRUE(value && conf);
            const std::string what = index.Index + " of " + index.Parameter;
            const IndexRow& full = Find(whole, "y", index.Parameter);
            ASSERT_TRUE((full.*value->Field).has_value()) << what;
            EXPECT_EQ(index.Points.back().Value, full.*value->Field) << what;
            EXPECT_EQ(index.Points.back().Conf, full.*conf->Field) << what;
            const IndexRow& part = Find(quarter, "y", index.Parameter);
            EXPECT_EQ(index.Points[1].Value, part.*value->Field) << what;
            EXPECT_EQ(index.Points[1].Conf, part.*conf->Field) << what;
            EXPECT_NE(index.Points[1].Value, index.Points.back().Value) << what;
        }
    }
    // Two base points are the fewest a share is estimated on: of 8, the eighth is left out.
    const Design small = SaltelliDesign(3, 8, false);
    const std::vector<IndexConvergence> few =
        IndexConvergences(small, 1, {{"y", Evaluate(small, f)}});
    ASSERT_FALSE(few.empty());
    EXPECT_EQ(few.front().Points.front().Points, 2);
    EXPECT_EQ(few.front().Points.size(), 3U);
    EXPECT_TRUE(IndexConvergences(small, 1, {{"y", std::vector<double>(small.Values.size(), 1.0)}})
                    .empty());
}

} // namespace
} // namespace pelloria
