// SPDX-License-Identifier: MIT
#include "base/CliError.h"
#include "design/DesignBuilder.h"
#include "design/MorrisTrajectories.h"
#include "design/VariedScale.h"
#include "formats/DesignFile.h"
#include "model/SettingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

using namespace pelloria;

namespace {

DesignSpec Spec(DesignMethod method, std::int64_t samples, std::vector<VariedSetting> vary)
{
    DesignSpec spec;
    spec.Method = method;
    spec.Samples = samples;
    spec.Vary = std::move(vary);
    spec.Seed = 1700000000;
    return spec;
}

const std::vector<VariedSetting> Three = {
    {"pbowl-limit", 20, 200}, {"cbowl-speed", 1, 10}, {"step-interval", 15, 95}};

// Each value of a setting lies in the cell of the unit interval its point falls in.
void ExpectValuesFollowUnit(const Design& design)
{
    for (std::size_t r = 0; r < design.Values.size(); ++r) {
        for (std::size_t c = 0; c < design.Spec.Vary.size(); ++c) {
            const VariedScale scale(*SettingTable::Find(design.Spec.Vary[c].Name),
                                    design.Spec.Vary[c]);
            const double u = design.Unit[r][c];
            const bool morris = design.Spec.Method == DesignMethod::Morris;
            ASSERT_GE(u, 0.0);
            // Morris's levels include 1; the others' cells are half-open.
            ASSERT_TRUE(morris ? u <= 1.0 : u < 1.0) << u;
            ASSERT_EQ(design.Values[r][c], morris ? scale.Nearest(u) : scale.Cell(u));
        }
    }
}

} // namespace

// Every whole number of a range, or every multiple for a setting that takes only
// multiples, gets an equal cell of the unit interval; Morris takes the nearest
// value with both ends reachable.
TEST(VariedScale, MapsTheUnitIntervalOntoTheRangesValues)
{
    struct Case {
        VariedSetting Range;
        double U;
        std::int32_t Cell;
        std::int32_t Nearest;
    };
    const Case cases[] = {
        {{"pbowl-limit", 20, 200}, 0.0, 20, 20},
        {{"pbowl-limit", 20, 200}, 0.999999, 200, 200},
        // 181 cells: u = 0.5 is in cell 90; round(0.5 * 180) = 90.
        {{"pbowl-limit", 20, 200}, 0.5, 110, 110},
        {{"cbowl-speed", 1, 2}, 0.49, 1, 1},
        {{"cbowl-speed", 1, 2}, 0.51, 2, 2},
        // 15:95 holds the multiples 20 ... 90 of 10: eight cells.
        {{"step-interval", 15, 95}, 0.0, 20, 20},
        {{"step-interval", 15, 95}, 0.124, 20, 30},
        {{"step-interval", 15, 95}, 0.126, 30, 30},
        {{"step-interval", 15, 95}, 0.5, 60, 60},
        {{"step-interval", 15, 95}, 0.99, 90, 90},
    };
    for (const Case& c : cases) {
        const VariedScale scale(*SettingTable::Find(c.Range.Name), c.Range);
        EXPECT_EQ(scale.Cell(c.U), c.Cell) << c.Range.Name << " " << c.U;
        EXPECT_EQ(scale.Nearest(c.U), c.Nearest) << c.Range.Name << " " << c.U;
    }
    EXPECT_EQ(VariedScale(*SettingTable::Find("step-interval"), {"step-interval", 15, 95}).Count(),
              8);
}

// With as many rows as the range has values, each value is used exactly once.
TEST(Design, LatinHypercubeUsesEachStratumOnce)
{
    const std::int64_t n = 181;
    const Design design = DesignBuilder::Build(Spec(DesignMethod::Lhs, n, Three));
    ASSERT_EQ(design.Values.size(), static_cast<std::size_t>(n));
    ExpectValuesFollowUnit(design);
    for (std::size_t c = 0; c < Three.size(); ++c) {
        std::vector<std::int64_t> strata;
        for (const std::vector<double>& point : design.Unit) {
            strata.push_back(static_cast<std::int64_t>(std::floor(point[c] * n)));
        }
        std::sort(strata.begin(), strata.end());
        std::vector<std::int64_t> each(n);
        std::iota(each.begin(), each.end(), 0);
        EXPECT_EQ(strata, each) << "column " << c;
    }
    std::set<std::int32_t> limits;
    for (const std::vector<std::int32_t>& values : design.Values) {
        limits.insert(values[0]);
    }
    EXPECT_EQ(limits.size(), 181u) << "pbowl-limit 20:200 has 181 values for 181 rows";

    // The seed decides the design, and only the seed.
    EXPECT_EQ(DesignBuilder::Build(Spec(DesignMethod::Lhs, n, Three)).Unit, design.Unit);
    DesignSpec other = Spec(DesignMethod::Lhs, n, Three);
    other.Seed += 1;
    EXPECT_NE(DesignBuilder::Build(other).Unit, design.Unit);
}

// Per base point: A, AB_1 ... AB_k, [BA_1 ... BA_k], B, where AB_i is A but for
// column i, which is B's, and BA_i is B but for column i, which is A's.
TEST(Design, SobolRowsFollowSaltellisOrder)
{
    for (const bool secondOrder : {false, true}) {
        DesignSpec spec = Spec(DesignMethod::Sobol, 16, Three);
        spec.SecondOrder = secondOrder;
        const Design design = DesignBuilder::Build(spec);
        const std::size_t k = Three.size();
        const std::size_t block = secondOrder ? 2 * k + 2 : k + 2;
        ASSERT_EQ(design.Unit.size(), 16 * block);
        ExpectValuesFollowUnit(design);
        std::set<std::vector<double>> bases;
        // A and B are other dimensions of the sequence; a few cells may agree.
        std::size_t differing = 0;
        for (std::size_t start = 0; start < design.Unit.size(); start += block) {
            const std::vector<double>& a = design.Unit[start];
            const std::vector<double>& b = design.Unit[start + block - 1];
            EXPECT_TRUE(bases.insert(a).second) << "base point " << start / block << " repeats";
            for (std::size_t i = 0; i < k; ++i) {
                differing += a[i] != b[i] ? 1 : 0;
                std::vector<double> ab = a;
                ab[i] = b[i];
                EXPECT_EQ(design.Unit[start + 1 + i], ab) << "AB_" << i + 1;
                if (secondOrder) {
                    std::vector<double> ba = b;
                    ba[i] = a[i];
                    EXPECT_EQ(design.Unit[start + 1 + k + i], ba) << "BA_" << i + 1;
                }
            }
        }
        EXPECT_GT(differing, 16 * k * 3 / 4);
        // The N points of a Sobol sequence from point N on fill each of N equal slices of
        // every one of A's and B's dimensions once.
        for (std::size_t c = 0; c < k; ++c) {
            for (const std::size_t offset : {std::size_t{0}, block - 1}) {
                std::set<int> slices;
                for (std::size_t start = 0; start < design.Unit.size(); start += block) {
                    slices.insert(static_cast<int>(design.Unit[start + offset][c] * 16));
                }
                EXPECT_EQ(slices.size(), 16u) << "column " << c << " offset " << offset;
            }
        }
    }
}

// Each step of a trajectory moves one setting by delta, up or down, and each
// setting moves once per trajectory; the points stay on the grid of levels.
TEST(Design, MorrisStepsChangeOneSettingEach)
{
    for (const std::int32_t levels : {4, 6}) {
        DesignSpec spec = Spec(DesignMethod::Morris, 20, Three);
        spec.Levels = levels;
        const Design design = DesignBuilder::Build(spec);
        const std::size_t k = Three.size();
        ASSERT_EQ(design.Unit.size(), 20 * (k + 1));
        ExpectValuesFollowUnit(design);
        const double delta = static_cast<double>(levels) / (2.0 * (levels - 1));
        EXPECT_DOUBLE_EQ(MorrisTrajectories::Delta(levels), delta);
        for (std::size_t start = 0; start < design.Unit.size(); start += k + 1) {
            std::vector<int> moves(k, 0);
            for (std::size_t step = 1; step <= k; ++step) {
                const std::vector<double>& before = design.Unit[start + step - 1];
                const std::vector<double>& after = design.Unit[start + step];
                int changed = 0;
                for (std::size_t c = 0; c < k; ++c) {
                    if (before[c] != after[c]) {
                        ++changed;
                        ++moves[c];
                        EXPECT_NEAR(std::abs(after[c] - before[c]), delta, 1e-12);
                    }
                }
                EXPECT_EQ(changed, 1) << "trajectory " << start / (k + 1) << " step " << step;
            }
            EXPECT_EQ(moves, std::vector<int>(k, 1));
            for (std::size_t step = 0; step <= k; ++step) {
                for (const double u : design.Unit[start + step]) {
                    const double level = u * (levels - 1);
                    EXPECT_NEAR(level, std::round(level), 1e-9);
                }
            }
        }
    }
}

// The header names the settings; each column's range is what it holds.
TEST(Design, FileDesignReadsItsColumnsAndRows)
{
    const Design design = DesignFile::Parse("d.csv",
                                            "cbowl-speed, pbowl-limit\r\n"
                                            "3,100\r\n"
                                            "\r\n"
                                            "7,40\n",
                                            10);
    EXPECT_EQ(design.Spec.Method, DesignMethod::File);
    ASSERT_EQ(design.Spec.Vary.size(), 2u);
    EXPECT_EQ(design.Spec.Vary[0].Name, "cbowl-speed");
    EXPECT_EQ(design.Spec.Vary[0].Lo, 3);
    EXPECT_EQ(design.Spec.Vary[0].Hi, 7);
    EXPECT_EQ(design.Spec.Vary[1].Lo, 40);
    EXPECT_EQ(design.Spec.Vary[1].Hi, 100);
    EXPECT_EQ(design.Values, (std::vector<std::vector<std::int32_t>>{{3, 100}, {7, 40}}));
    EXPECT_TRUE(design.Unit.empty());
    EXPECT_THROW(DesignFile::Parse("d.csv", "cbowl-speed\n1\n2\n3\n", 2), CliError);
}
