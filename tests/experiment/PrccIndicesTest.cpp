// SPDX-License-Identifier: MIT
#include "analysis/PrccIndices.h"
#include "analysis/SensitivityAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pelloria {
namespace {

Design TableDesign(const std::vector<std::vector<std::int32_t>>& columns,
                   DesignMethod method = DesignMethod::Lhs, std::uint64_t seed = 1)
{
    Design design;
    design.Spec.Method = method;
    design.Spec.Seed = seed;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        design.Spec.Vary.push_back({std::string("x").append(std::to_string(c + 1)), 0, 0});
    }
    for (std::size_t s = 0; s < columns.front().size(); ++s) {
        std::vector<std::int32_t> row;
        for (const std::vector<std::int32_t>& column : columns) {
            row.push_back(column[s]);
        }
        design.Values.push_back(row);
    }
    return design;
}

// The independent route: ranks by counting (1 + the values below + half the other
// equal ones), the Pearson correlation matrix of the ranks, its inverse P by
// Gauss-Jordan elimination with partial pivoting, and PRCC_j = -P_jy / sqrt(P_jj P_yy).
std::vector<double> CountedRanks(const std::vector<double>& values)
{
    std::vector<double> ranks;
    for (const double value : values) {
        double below = 0;
        double equal = 0;
        for (const double other : values) {
            below += other < value ? 1 : 0;
            equal += other == value ? 1 : 0;
        }
        ranks.push_back(1 + below + (equal - 1) / 2);
    }
    return ranks;
}

std::vector<double> PrccFromInverse(const std::vector<std::vector<double>>& settings,
                                    const std::vector<double>& y)
{
    std::vector<std::vector<double>> ranked;
    for (const std::vector<double>& column : settings) {
        ranked.push_back(CountedRanks(column));
    }
    ranked.push_back(CountedRanks(y));
    const std::size_t size = ranked.size();
    const auto n = static_cast<double>(y.size());
    std::vector<std::vector<double>> a(size, std::vector<double>(2 * size, 0.0));
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) {
            double mi = 0;
            double mj = 0;
            for (std::size_t s = 0; s < y.size(); ++s) {
                mi += ranked[i][s] / n;
                mj += ranked[j][s] / n;
            }
            double sij = 0;
            double sii = 0;
            double sjj = 0;
            for (std::size_t s = 0; s < y.size(); ++s) {
                sij += (ranked[i][s] - mi) * (ranked[j][s] - mj);
                sii += (ranked[i][s] - mi) * (ranked[i][s] - mi);
                sjj += (ranked[j][s] - mj) * (ranked[j][s] - mj);
            }
            a[i][j] = sij / std::sqrt(sii * sjj);
        }
        a[i][size + i] = 1;
    }
    for (std::size_t c = 0; c < size; ++c) {
        std::size_t best = c;
        for (std::size_t r = c + 1; r < size; ++r) {
            best = std::abs(a[r][c]) > std::abs(a[best][c]) ? r : best;
        }
        std::swap(a[c], a[best]);
        const double pivot = a[c][c];
        for (double& value : a[c]) {
            value /= pivot;
        }
        for (std::size_t r = 0; r < size; ++r) {
            if (r != c) {
                const double factor = a[r][c];
                for (std::size_t j = 0; j < 2 * size; ++j) {
                    a[r][j] -= factor * a[c][j];
                }
            }
        }
    }
    const auto p = [&](std::size_t i, std::size_t j) { return a[i][size + j]; };
    const std::size_t last = size - 1;
    std::vector<double> out;
    for (std::size_t j = 0; j < last; ++j) {
        out.push_back(-p(j, last) / std::sqrt(p(j, j) * p(last, last)));
    }
    return out;
}

std::vector<double> AsDoubles(const std::vector<std::int32_t>& values)
{
    return {values.begin(), values.end()};
}

// Twelve rows with ties in every column, the metric's included.
const std::vector<std::int32_t> X1{1, 2, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9};
const std::vector<std::int32_t> X2{10, 3, 7, 7, 1, 9, 4, 4, 8, 2, 6, 5};
const std::vector<std::int32_t> X3{5, 5, 1, 9, 3, 3, 8, 2, 7, 6, 4, 1};
const std::vector<double> Y{2.5, 3.1, 3.1, 4.0, 1.2, 6.3, 5.5, 2.5, 7.7, 6.0, 8.2, 4.4};

TEST(PrccIndices, MatchTheInverseOfTheRankCorrelationsWithTiesAndDegenerateSettings)
{
    const std::vector<double> expected =
        PrccFromInverse({AsDoubles(X1), AsDoubles(X2), AsDoubles(X3)}, Y);
    std::vector<std::int32_t> constant(X1.size(), 7);
    std::vector<std::int32_t> twiceX1;
    for (const std::int32_t value : X1) {
        twiceX1.push_back(2 * value + 1);
    }
    // A fourth setting that is constant, or a monotone function of x1 (so the same
    // ranks): it gets no PRCC, nor in the second case does x1, and the others'
    // are those of the three settings alone, since it adds nothing to explain them.
    struct Case {
        const char* Name;
        std::vector<std::vector<std::int32_t>> Columns;
        std::vector<std::optional<double>> Expected;
    };
    const std::vector<Case> cases{
        {"three settings", {X1, X2, X3}, {expected[0], expected[1], expected[2]}},
        {"and a constant one",
         {X1, X2, constant, X3},
         {expected[0], expected[1], std::nullopt, expected[2]}},
        {"and one fixed by x1",
         {X1, X2, X3, twiceX1},
         {std::nullopt, expected[1], expected[2], std::nullopt}},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<IndexRow>> rows =
            PrccIndices(TableDesign(c.Columns), {Y}, {false});
        ASSERT_EQ(rows.size(), 1U) << c.Name;
        ASSERT_EQ(rows[0].size(), c.Expected.size()) << c.Name;
        for (std::size_t j = 0; j < c.Expected.size(); ++j) {
            const IndexRow& row = rows[0][j];
            EXPECT_EQ(row.Parameter, "x" + std::to_string(j + 1)) << c.Name;
            ASSERT_EQ(row.PRCC.has_value(), c.Expected[j].has_value()) << c.Name << " x" << j + 1;
            if (c.Expected[j]) {
                EXPECT_NEAR(*row.PRCC, *c.Expected[j], 1e-12) << c.Name << " x" << j + 1;
                ASSERT_TRUE(row.PRCCConf.has_value()) << c.Name;
                EXPECT_GT(*row.PRCCConf, 0.0) << c.Name;
            } else {
                EXPECT_FALSE(row.PRCCConf.has_value()) << c.Name;
            }
        }
    }
    // Not a restatement of the code: the table's PRCCs are far from the plain rank
    // correlations, so the other settings were taken out.
    EXPECT_GT(std::abs(expected[0] - PrccFromInverse({AsDoubles(X1)}, Y)[0]), 0.05);
}

TEST(PrccIndices, LeaveAConstantMetricEmptyWithOneWarning)
{
    const Design design = TableDesign({X1, X2});
    std::vector<std::string> warnings;
    const std::vector<IndexRow> rows = AnalyseDesign(
        design, 1, {{"never", std::vector<double>(X1.size(), 3.0)}, {"y", Y}}, warnings);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_FALSE(rows[0].PRCC || rows[0].PRCCConf || rows[1].PRCC || rows[1].PRCCConf);
    EXPECT_TRUE(rows[2].PRCC && rows[3].PRCC);
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "never is the same in every run; its indices are left empty"});

    // Runs that differ only by the seed: the same mean in every row.
    std::vector<double> seedOnly;
    for (std::size_t s = 0; s < X1.size(); ++s) {
        seedOnly.insert(seedOnly.end(), {0.0, 1.0});
    }
    warnings.clear();
    const std::vector<IndexRow> seeded = AnalyseDesign(design, 2, {{"seeded", seedOnly}}, warnings);
    ASSERT_EQ(seeded.size(), 3U);
    EXPECT_FALSE(seeded[0].PRCC || seeded[1].PRCC);
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "seeded has the same mean in every row; only its seed share is given"});
}

// Two settings that the metric rises with and one it ignores, drawn independently
// as a Latin hypercube's are: z1, z2 standard normal, y = (z1 + z2 + e)^3 with e
// standard normal noise. PRCC is the partial correlation of the variables' ranks,
// and for normal variables of correlation r the rank correlation is
// (6 / pi) asin(r / 2); z_i has correlation 1 / sqrt(3) with the sum.
TEST(PrccIndices, HoldTheTruePartialRankCorrelationsWithinTheirIntervals)
{
    constexpr std::size_t n = 2000;
    std::mt19937_64 engine(20240611);
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<std::int32_t> inert(0, 1000000);
    std::vector<std::int32_t> x1;
    std::vector<std::int32_t> x2;
    std::vector<std::int32_t> x3;
    std::vector<double> y;
    for (std::size_t s = 0; s < n; ++s) {
        const double z1 = normal(engine);
        const double z2 = normal(engine);
        const double sum = z1 + z2 + normal(engine);
        x1.push_back(static_cast<std::int32_t>(std::lround(z1 * 1e5)));
        x2.push_back(static_cast<std::int32_t>(std::lround(z2 * 1e5)));
        x3.push_back(inert(engine));
        y.push_back(sum * sum * sum);
    }
    Design design = TableDesign({x1, x2, x3});
    design.Spec.Bootstrap = 1000;
    const std::vector<IndexRow> rows = PrccIndices(design, {y}, {false})[0];

    const double rank = 6 / std::numbers::pi * std::asin(1 / std::sqrt(3.0) / 2);
    const double partial = rank / std::sqrt(1 - rank * rank);
    EXPECT_NEAR(partial, 0.6746, 1e-4);
    const std::vector<double> truth{partial, partial, 0};
    for (std::size_t j = 0; j < truth.size(); ++j) {
        const IndexRow& row = rows[j];
        ASSERT_TRUE(row.PRCC && row.PRCCConf) << row.Parameter;
        EXPECT_LT(*row.PRCCConf, 0.1) << row.Parameter;
        EXPECT_LE(std::abs(*row.PRCC - truth[j]), *row.PRCCConf)
            << row.Parameter << ": " << *row.PRCC << " vs " << truth[j];
    }
    // The inert setting's PRCC spreads as a correlation of independent ranks does,
    // with standard deviation about 1 / sqrt(n).
    EXPECT_NEAR(*rows[2].PRCCConf, 1.959964 / std::sqrt(static_cast<double>(n)),
                0.15 * 1.959964 / std::sqrt(static_cast<double>(n)));
}

TEST(PrccIndices, AreTheIndicesOfLhsAndFileDesignsWithTheSameBytesForTheSameSeed)
{
    std::vector<double> twice;
    for (const double value : Y) {
        twice.insert(twice.end(), {value, value + 0.5 * (value > 4 ? 1 : -1)});
    }
    const std::vector<MetricColumn> metrics{{"y", twice}};
    for (const DesignMethod method : {DesignMethod::Lhs, DesignMethod::File}) {
        const std::string name(MethodName(method));
        const Design design = TableDesign({X1, X2, X3}, method);
        std::vector<std::string> warnings;
        const std::vector<IndexRow> rows = AnalyseDesign(design, 2, metrics, warnings);
        ASSERT_EQ(rows.size(), 4U) << name;
        EXPECT_EQ(rows[0].Metric, "y");
        EXPECT_EQ(rows[0].Method, name);
        EXPECT_EQ(rows[3].Parameter, SEED_PARAMETER);
        EXPECT_TRUE(rows[3].SeedShare.has_value());
        // AnalyseDesign takes the row means, the replicates' noise averaged out.
        EXPECT_NEAR(*rows[1].PRCC, *PrccIndices(design, {Y}, {false})[0][1].PRCC, 1e-12);

        const std::string csv = IndicesCsv(rows);
        const std::string header = csv.substr(0, csv.find('\n'));
        EXPECT_NE(header.find("parameter,PRCC,PRCC_conf,seed_share"), std::string::npos) << header;
        EXPECT_EQ(csv, IndicesCsv(AnalyseDesign(design, 2, metrics, warnings))) << name;
        const std::vector<IndexRow> reseeded =
            AnalyseDesign(TableDesign({X1, X2, X3}, method, 8), 2, metrics, warnings);
        EXPECT_EQ(reseeded[0].PRCC, rows[0].PRCC) << name;
        EXPECT_NE(reseeded[0].PRCCConf, rows[0].PRCCConf) << name;
    }
}

TEST(PrccIndices, RefuseARowWithoutEverySetting)
{
    Design design = TableDesign({X1, X2});
    design.Values[3].pop_back();
    EXPECT_THROW(PrccIndices(design, {Y}, {false}), std::invalid_argument);
    EXPECT_THROW(PrccIndices(TableDesign({X1, X2}), {{1.0, 2.0}}, {false}), std::invalid_argument);
}

} // namespace
} // namespace pelloria
