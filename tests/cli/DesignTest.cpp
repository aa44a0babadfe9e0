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

// A design file as other tools write one reads as the plain file does: R quotes
// the header, Python's tools write '_' for '-' and floats for whole numbers. What
// is not a setting's value, or is quoted amiss, is refused on one line that names
// the line and the value.
TEST(Design, FileDesignTakesOtherToolsSpellingsAndRefusesFractions)
{
    using Rows = std::vector<std::vector<std::int32_t>>;
    const Rows plain = {{40, 3}, {100, 7}};
    const struct {
        const char* Writer;
        std::string Text;
        Rows Values; // empty: refused with Message
        std::string Message;
    } cases[] = {
        {"plain", "pbowl-limit,cbowl-speed\n40,3\n100,7\n", plain, ""},
        {"R", "\"pbowl-limit\",\"cbowl-speed\"\n40,3\n100,7\n", plain, ""},
        {"pandas", "pbowl_limit,cbowl_speed\n40.0,3.0\n100.0,7.0\n", plain, ""},
        {"numpy",
         "pbowl_limit,cbowl-speed\n4.000000000000000000e+01,3.000000000000000000e+00\n"
         "1.000000000000000000e+02,7.000000000000000000e+00\n",
         plain, ""},
        {"by hand", " \"pbowl-limit\" , cbowl-speed\n \"4e1\" ,+3\n1E2,  7.\n", plain, ""},
        {"fraction",
         "pbowl-limit\n40.5\n",
         {},
         "line 2 pbowl-limit: '40.5' is not a whole number; it accepts a whole number from 0 "
         "to 512"},
        // A double would round it to 40.
        {"fraction past a double",
         "pbowl-limit\n40.0000000000000001\n",
         {},
         "line 2 pbowl-limit: '40.0000000000000001' is not a whole number"},
        {"fraction in an exponent",
         "cbowl-speed\n3\n4.05e1\n",
         {},
         "line 3 cbowl-speed: '4.05e1' is not a whole number"},
        {"out of range", "pbowl-limit\n6e2\n", {}, "line 2 pbowl-limit: '6e2' is out of range"},
        {"beyond 64 bits",
         "pbowl-limit\n1e400\n",
         {},
         "line 2 pbowl-limit: '1e400' is out of range"},
        {"not a multiple",
         "step_interval\n15.0\n",
         {},
         "line 2 step-interval: '15.0' is not a multiple of 10"},
        {"not a number", "pbowl-limit\nnan\n", {}, "line 2 pbowl-limit: 'nan' is not a number"},
        {"empty quotes", "pbowl-limit\n\"\"\n", {}, "line 2 pbowl-limit: '' is not a number"},
        {"two spellings",
         "pbowl_limit,pbowl-limit\n1,2\n",
         {},
         "has the column 'pbowl-limit' twice, first as 'pbowl_limit'"},
        {"one spelling twice",
         "pbowl-limit,pbowl-limit\n1,2\n",
         {},
         "has the column 'pbowl-limit' twice"},
        {"quoted unknown", "\"pbowl\"\"limit\"\n1\n", {}, "has an unknown column 'pbowl\"limit'"},
        {"unclosed quote",
         "pbowl-limit\n\"40\n",
         {},
         "line 2 has a quoted field that does not end on its line"},
        {"text after a quote",
         "\"pbowl-limit\"x\n40\n",
         {},
         "line 1 has text after the closing quote of a field"},
        {"a comma in quotes",
         "pbowl-limit\n\"4,0\"\n",
         {},
         "line 2 pbowl-limit: '4,0' is not a number"},
    };
    for (const auto& c : cases) {
        if (!c.Values.empty()) {
            const Design design = DesignFile::Parse("d.csv", c.Text, 10);
            EXPECT_EQ(design.Values, c.Values) << c.Writer;
            ASSERT_EQ(design.Spec.Vary.size(), 2u) << c.Writer;
            EXPECT_EQ(design.Spec.Vary[0].Name, "pbowl-limit") << c.Writer;
            EXPECT_EQ(design.Spec.Vary[1].Name, "cbowl-speed") << c.Writer;
            EXPECT_EQ(design.Spec.Vary[0].Lo, 40) << c.Writer;
            EXPECT_EQ(design.Spec.Vary[0].Hi, 100) << c.Writer;
            continue;
        }
        try {
            DesignFile::Parse("d.csv", c.Text, 10);
            ADD_FAILURE() << c.Writer << ": taken";
        } catch (const CliError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("--design: 'd.csv' " + c.Message, 0), 0u)
                << c.Writer << ": " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << c.Writer;
        }
    }
}
