// SPDX-License-Identifier: MIT
#include "analysis/SensitivityAnalysis.h"
#include "IndexFixture.h"
#include "SaltelliFixture.h"
#include "formats/SummaryMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>

namespace pelloria {
namespace {

using test::Evaluate;
using test::Find;
using test::Ishigami;
using test::MorrisDesign;
using test::SaltelliDesign;

// An estimate must hold the true value within its bootstrap half-width, and the
// half-width must be a real, narrow interval rather than one that holds anything.
void ExpectWithin(const std::optional<double>& estimate, const std::optional<double>& conf,
                  double truth, const std::string& what)
{
    // These two are fatal because the lines below dereference the optionals. They leave just this
    // helper, so the calling test goes on with its next index.
    ASSERT_TRUE(estimate.has_value()) << what;
    ASSERT_TRUE(conf.has_value()) << what;
    EXPECT_GT(*conf, 0.0) << what;
    EXPECT_LT(*conf, 0.1) << what;
    EXPECT_LE(std::abs(*estimate - truth), *conf) << what << ": " << *estimate << " vs " << truth;
}

TEST(SobolAnalysis, IshigamiIndicesLieWithinTheirIntervals)
{
    // N = 4096 base points, second order, 1,000 resamples.
    const Design design = SaltelliDesign(3, 4096, true);
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows =
        AnalyseDesign(design, 1, {{"y", Evaluate(design, Ishigami)}}, warnings);
    EXPECT_TRUE(warnings.empty());

    const test::IshigamiTruth truth = test::IshigamiIndices();
    const std::array<double, 3>& s1 = truth.S1;
    const std::array<double, 3>& st = truth.ST;
    EXPECT_NEAR(s1[0], 0.314, 0.001);
    EXPECT_NEAR(st[2], 0.244, 0.001);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = "x" + std::to_string(i + 1);
        const IndexRow& row = Find(rows, "y", name);
        EXPECT_EQ(row.Method, "sobol");
        ExpectWithin(row.S1, row.S1Conf, s1[i], "S1 " + name);
        ExpectWithin(row.ST, row.STConf, st[i], "ST " + name);
    }
    const IndexRow& s13 = Find(rows, "y", "x1:x3");
    ExpectWithin(s13.S2, s13.S2Conf, truth.S13, "S2 x1:x3");
    for (const std::string pair : {"x1:x2", "x2:x3"}) {
        const IndexRow& row = Find(rows, "y", pair);
        ExpectWithin(row.S2, row.S2Conf, 0.0, "S2 " + pair);
    }
}

TEST(SobolAnalysis, GFunctionIndicesLieWithinTheirIntervals)
{
    // A larger a makes an input matter less: the first one dominates and the last, at 99, has
    // almost no effect.
    const std::array<double, 4> a{0, 1, 4.5, 99};
    const auto g = [&](const std::vector<double>& u) {
        double product = 1;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Each factor has mean 1 over the unit interval, since |4u - 2| averages 1, and so the
            // product has mean 1 as well.
            product *= (std::abs(4 * u[i] - 2) + a[i]) / (1 + a[i]);
        }
        return product;
    };
    // N = 8192 base points, first order only.
    const Design design = SaltelliDesign(a.size(), 8192, false);
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows =
        AnalyseDesign(design, 1, {{"g", Evaluate(design, g)}}, warnings);

    std::array<double, 4> partial{};
    double whole = 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The variance of one factor: 1/3 for a = 0 and 1/12 for a = 1. The factors are
        // independent, so the variance of their product is the product of (1 + partial) less 1.
        partial[i] = 1 / (3 * (1 + a[i]) * (1 + a[i]));
        whole *= 1 + partial[i];
    }
    const double v = whole - 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string name = "x" + std::to_string(i + 1);
        const IndexRow& row = Find(rows, "g", name);
        ExpectWithin(row.S1, row.S1Conf, partial[i] / v, "S1 " + name);
        // The total effect of an input is its own variance times (1 + partial) of each other
        // input; dividing whole by the input's own term leaves just those others.
        ExpectWithin(row.ST, row.STConf, partial[i] * whole / (1 + partial[i]) / v, "ST " + name);
    }
    // A first-order design has no BA rows to estimate pairs from, so the pair must be absent and
    // not merely empty.
    EXPECT_THROW(Find(rows, "g", "x1:x2"), std::out_of_range);
}

TEST(MorrisAnalysis, LinearFunctionGivesItsSlopes)
{
    // The negative slope separates mu, which keeps the sign, from mu*, which averages the sizes;
    // the zero slope stands for an input without effect.
    const std::array<double, 3> slope{2, -1, 0};
    const Design design = MorrisDesign(slope.size(), 20, 4);
    const auto linear = [&](const std::vector<double>& u) {
        return slope[0] * u[0] + slope[1] * u[1] + slope[2] * u[2];
    };
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows =
        AnalyseDesign(design, 1, {{"y", Evaluate(design, linear)}}, warnings);
    // One run per row leaves nothing to split off for the seed, so there is a row for each input
    // and no more.
    ASSERT_EQ(rows.size(), slope.size());
    for (std::size_t i = 0; i < slope.size(); ++i) {
        const IndexRow& row = Find(rows, "y", "x" + std::to_string(i + 1));
        EXPECT_EQ(row.Method, "morris");
        // Each step of a linear function gives exactly the slope, so the mean is the slope and
        // both spread and interval vanish up to rounding.
        EXPECT_NEAR(*row.Mu, slope[i], 1e-12);
        EXPECT_NEAR(*row.MuStar, std::abs(slope[i]), 1e-12);
        EXPECT_NEAR(*row.Sigma, 0.0, 1e-12);
        EXPECT_NEAR(*row.MuStarConf, 0.0, 1e-12);
        EXPECT_FALSE(row.S1.has_value());
    }
}

TEST(MorrisAnalysis, SpreadOfAnInteractionLiesWithinItsInterval)
{
    // y = u1 * u2: the effect of u1 is u2, so mu* is the mean of u2 over the
    // trajectories and sigma its spread.
    const Design design = MorrisDesign(2, 400, 4);
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows = AnalyseDesign(
        design, 1, {{"y", Evaluate(design, [](const auto& u) { return u[0] * u[1]; })}}, warnings);
    const IndexRow& row = Find(rows, "y", "x1");
    // u2 at u1's step is equally likely on either side of 0.5 (1/3 + delta or
    // 0 + delta, or 0 or 1/3 before the other input moved), mean 0.5.
    ExpectWithin(row.MuStar, row.MuStarConf, 0.5, "mu* x1");
    // At u1's step u2 is 0, 1/3, 2/3 or 1 with equal chance, a standard deviation of about 0.37,
    // so 0.2 leaves room for sampling.
    EXPECT_GT(*row.Sigma, 0.2);
}

TEST(SeedShare, IsTheNoiseOverTheNoiseAndTheSettingsVariance)
{
    // Two rows of two runs: each row's runs differ by 2, a variance of 2 with ddof
    // 1; the row means 1 and 11 have a variance of 50 with ddof 1, of which 2 / 2
    // is the noise of a mean of two runs, leaving 49 to the settings.
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows =
        SeedShares("lhs", 2, {{"m", {0, 2, 10, 12}}, {"still", {5, 5, 5, 5}}}, 1, 100, warnings);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].Parameter, "(seed)");
    EXPECT_EQ(rows[0].Method, "lhs");
    EXPECT_DOUBLE_EQ(*rows[0].SeedShare, 2.0 / 51.0);
    ASSERT_TRUE(rows[0].SeedShareConf.has_value());
    EXPECT_FALSE(rows[1].SeedShare.has_value());
    EXPECT_FALSE(rows[1].SeedShareConf.has_value());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0], "still is the same in every run; its indices are left empty");
}

TEST(SobolAnalysis, IndicesAreOfTheRowMeansAndTheSeedIsSplitOff)
{
    // Two replicates of each row off the function by +1 and -1: the row means are
    // the function's values, so the indices equal those of one run per row.
    const Design design = SaltelliDesign(3, 256, false);
    const std::vector<double> y = Evaluate(design, Ishigami);
    std::vector<double> noisy;
    for (const double value : y) {
        noisy.push_back(value + 1);
        noisy.push_back(value - 1);
    }
    std::vector<std::string> warnings;
    const std::vector<IndexRow> once = AnalyseDesign(design, 1, {{"y", y}}, warnings);
    const std::vector<IndexRow> twice = AnalyseDesign(design, 2, {{"y", noisy}}, warnings);
    ASSERT_EQ(twice.size(), once.size() + 1);
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_NEAR(*twice[i].S1, *once[i].S1, 1e-12);
        EXPECT_NEAR(*twice[i].STConf, *once[i].STConf, 1e-12);
    }
    double mean = 0;
    for (const double value : y) {
        mean += value;
    }
    mean /= static_cast<double>(y.size());
    // Each row's runs differ by 2, a noise variance of 2; the settings' variance
    // is that of the row means (ddof 1) less 2 / 2.
    double spread = 0;
    for (const double value : y) {
        spread += (value - mean) * (value - mean);
    }
    spread /= static_cast<double>(y.size() - 1);
    EXPECT_NEAR(*twice.back().SeedShare, 2 / (2 + spread - 1), 1e-12);
    EXPECT_TRUE(warnings.empty());
}

TEST(SobolAnalysis, ConstantMetricGetsEmptyIndicesAndOneWarning)
{
    const Design design = SaltelliDesign(2, 64, true);
    const std::size_t runs = design.Values.size() * 2;
    std::vector<double> seedOnly(runs);
    for (std::size_t i = 0; i < runs; ++i) {
        seedOnly[i] = static_cast<double>(i % 2);
    }
    std::vector<double> varied;
    for (const double value : Evaluate(design, [](const auto& u) { return u[0] + 2 * u[1]; })) {
        varied.insert(varied.end(), {value, value});
    }
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows = AnalyseDesign(
        design, 2, {{"never", std::vector<double>(runs, 0.0)}, {"seeded", seedOnly}, {"y", varied}},
        warnings);
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_EQ(warnings[0], "never is the same in every run; its indices are left empty");
    EXPECT_EQ(warnings[1], "seeded has the same mean in every row; only its seed share is given");
    const std::string csv = IndicesCsv(rows);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "metric,method,parameter,S1,S1_conf,ST,ST_conf,S1_settings,S1_settings_conf,"
              "ST_settings,ST_settings_conf,S2,S2_conf,S2_settings,S2_settings_conf,seed_share,"
              "seed_share_conf");
    const std::string empty(14, ',');
    EXPECT_NE(csv.find("\nnever,sobol,x1" + empty + "\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nnever,sobol,x1:x2" + empty + "\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nnever,sobol,(seed)" + empty + "\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nseeded,sobol,x2" + empty + "\n"), std::string::npos) << csv;
    // Its row means are all alike: the seed is the whole of its variance, in every
    // resample too.
    EXPECT_NE(csv.find("\nseeded,sobol,(seed)" + std::string(12, ',') + ",1,0\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("nan"), std::string::npos) << csv;
}

TEST(IndicesCsv, GivesEachRowKindItsColumnsAndTheSameBytesForTheSameSeed)
{
    const Design design = MorrisDesign(2, 10, 4);
    const auto y = Evaluate(design, [](const auto& u) { return u[0] * u[0] + u[1]; });
    std::vector<double> twice;
    for (const double value : y) {
        twice.insert(twice.end(), {value, value + 0.5});
    }
    std::vector<std::string> warnings;
    const std::string csv = IndicesCsv(AnalyseDesign(design, 2, {{"y", twice}}, warnings));
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "metric,method,parameter,mu,mu_star,sigma,mu_star_conf,mu_star_noise,seed_share,"
              "seed_share_conf");
    // y rises by exactly 1 per unit of u2: mu and mu* are 1, sigma and its
    // interval nothing but rounding; the seed row has only its share.
    const std::vector<IndexRow> rows = AnalyseDesign(design, 2, {{"y", twice}}, warnings);
    const IndexRow& x2 = Find(rows, "y", "x2");
    EXPECT_NEAR(*x2.Mu, 1, 1e-12);
    EXPECT_NEAR(*x2.Sigma, 0, 1e-12);
    // Each row's two runs differ by 0.5, a noise of 0.125 (ddof 1), so a row mean's
    // noise has a standard deviation of 0.25; every step is Δ = 2/3 at 4 levels.
    // An inert setting's |effect| is |e1 - e2| / Δ, whose mean for Gaussian noise
    // is sqrt(2) 0.25 sqrt(2 / π) / (2/3).
    EXPECT_NEAR(*x2.MuStarNoise, std::sqrt(2.0) * 0.25 * std::sqrt(2 / std::numbers::pi) * 1.5,
                1e-12);
    EXPECT_NE(csv.find("\ny,morris,x1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\ny,morris,(seed),,,,,,0."), std::string::npos) << csv;
    EXPECT_EQ(csv, IndicesCsv(AnalyseDesign(design, 2, {{"y", twice}}, warnings)));

    Design reseeded = design;
    reseeded.Spec.Seed = 8;
    EXPECT_NE(csv, IndicesCsv(AnalyseDesign(reseeded, 2, {{"y", twice}}, warnings)));
    EXPECT_EQ(IndicesCsv({}), "metric,method,parameter\n");
}

TEST(AnalyseDesign, RefusesColumnsThatDoNotMatchTheRows)
{
    const Design design = SaltelliDesign(2, 8, false);
    std::vector<std::string> warnings;
    // Two inputs at first order take four rows per base point, so there are 32 rows; two runs of
    // each need 64 values and this column has 32.
    EXPECT_THROW(
        AnalyseDesign(design, 2, {{"y", std::vector<double>(design.Values.size())}}, warnings),
        std::invalid_argument);
    Design broken = design;
    // Values and Unit shrink together and the column matches them, so the refusal is about the
    // design's shape: 31 rows do not divide into blocks of four.
    broken.Values.pop_back();
    broken.Unit.pop_back();
    EXPECT_THROW(
        AnalyseDesign(broken, 1, {{"y", std::vector<double>(broken.Values.size())}}, warnings),
        std::invalid_argument);
}

TEST(MetricColumns, FollowTheSummaryAndTurnExtinctionIntoAShare)
{
    RunStatistics survived;
    survived.OnSample(0, 5, 3);
    survived.OnSample(1, 7, 1);
    RunStatistics diedOut;
    diedOut.OnSample(0, 4, 2);
    diedOut.OnSample(1, 0, 2);
    const std::vector<MetricColumn> columns =
        MetricColumns({survived, diedOut}, SummaryMetrics::Chosen(RunConfig{}));
    std::vector<std::string> names;
    for (const MetricColumn& column : columns) {
        names.push_back(column.Name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"pbowls_final", "pbowls_min", "pbowls_max", "pbowls_mean",
                                        "pbowls_extinct", "cbowls_final", "cbowls_min",
                                        "cbowls_max", "cbowls_mean", "cbowls_extinct"}));
    EXPECT_EQ(columns[0].Values, (std::vector<double>{7, 0}));
    EXPECT_EQ(columns[3].Values, (std::vector<double>{6, 2}));
    EXPECT_EQ(columns[4].Values, (std::vector<double>{0, 1}));
    EXPECT_EQ(columns[9].Values, (std::vector<double>{0, 0}));
}

// The metrics beyond the ten: coexist is 1 or 0 already, and a metric a run has
// none of is NaN, not 0.
TEST(MetricColumns, GiveCoexistAsAFlagAndNoneAsNaN)
{
    RunConfig config;
    config.Metrics =
        SummaryMetrics::Parse("pbowls_period,steps,coexist,coexist_steps", "--metrics");
    RunStatistics both(config);
    RunStatistics one(config);
    for (std::int64_t step = 0; step <= 4; ++step) {
        both.OnSample(step, 5, 3);
        one.OnSample(step, step < 2 ? 5 : 0, 3);
    }
    both.OnFinished();
    one.OnFinished();
    const std::vector<MetricColumn> columns = MetricColumns({both, one}, config.Metrics);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].Name, "pbowls_period");
    EXPECT_TRUE(std::isnan(columns[0].Values[0]) && std::isnan(columns[0].Values[1]));
    EXPECT_EQ(EmptyRuns(columns[0]), 2u);
    EXPECT_EQ(columns[1].Values, (std::vector<double>{4, 4}));
    EXPECT_EQ(columns[2].Values, (std::vector<double>{1, 0}));
    EXPECT_EQ(columns[3].Values, (std::vector<double>{5, 2}));
    EXPECT_EQ(EmptyRuns(columns[3]), 0u);
}

} // namespace
} // namespace pelloria
