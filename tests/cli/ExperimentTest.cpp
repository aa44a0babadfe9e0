// SPDX-License-Identifier: MIT
#include "CliFixture.h"
#include "formats/CsvCells.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// 8 base points x (2 + 2) rows x 2 replicates: 64 runs.
const std::vector<std::string> SobolDesign = {"--design",      "sobol",
                                              "--vary",        "pbowl-limit=20:200",
                                              "--vary",        "cbowl-speed=1:10",
                                              "--samples",     "8",
                                              "--runs",        "2",
                                              "--clock-start", "1700000000"};

// The first list is taken by value, so the shared SobolDesign and a test's own base list stay as
// they were while each call returns a longer copy. Order is kept: `more` lands after `args`, which
// is how the merge tests put the part paths last.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Adds to CliFixture the two steps the tests here repeat: putting an input file in place and
// running a design to its summary. Both take a bare file name and pass it through PathOf
// themselves, so a caller must not hand them a path that has already been through it.
class ExperimentFixture : public CliFixture {
protected:
    // Binary mode keeps the bytes as given, which the tests with CRLF line ends, a NUL byte or a
    // byte-order mark rely on. The stream is a temporary, so it is flushed and closed at the end
    // of the statement, before a following Run opens the file.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    // Runs the design with `more` and returns what it wrote to `--summary name`.
    std::string Summary(const std::string& name, const std::vector<std::string>& more,
                        const std::vector<std::string>& design = SobolDesign)
    {
        // The command is the design's options, then 150 steps and the summary's path, then `more`.
        // Merge commands that use these summaries as parts are built by hand with the same --steps
        // 150.
        const test::CliResult result =
            Run(With(design, With({"--steps", "150", "--summary", PathOf(name)}, more)));
        // A fatal ASSERT_ needs a function that returns void, so a failed run is only recorded
        // here, and the caller goes on with whatever Read returns.
        EXPECT_EQ(result.Status, 0) << result.Err;
        return Read(name);
    }
};

} // namespace

// One row per run in design order: the row, the row's values as --design-out gives
// them, the replicate and the clock start T + R * row + replicate; the same bytes
// from one worker and from two.
TEST_F(ExperimentFixture, SummaryFollowsTheDesignWhateverTheWorkers)
{
    // The reference run: one worker, with the design written beside the summary so that the rows
    // can be checked against it below.
    const std::string one =
        Summary("one.csv", {"--jobs", "1", "--design-out", PathOf("design.csv")});
    // The whole text is compared, so a row out of order or a number printed differently with two
    // workers fails here.
    EXPECT_EQ(Summary("two.csv", {"--jobs", "2"}), one);

    const std::vector<std::string> design = Lines(Read("design.csv"));
    // The design file has a line per row, not per run: 8 x (2 + 2) = 32 lines after the header.
    // The summary has twice as many, one for each replicate.
    ASSERT_EQ(design.size(), 1u + 32u);
    // The unit columns come before the settings' values, so a design line holds the row in cell 0,
    // the unit values in cells 1 and 2 and the settings in cells 3 and 4. The loop below depends
    // on these places.
    EXPECT_EQ(design[0], "row,pbowl-limit_unit,cbowl-speed_unit,pbowl-limit,cbowl-speed");
    const std::vector<std::string> rows = Lines(one);
    ASSERT_EQ(rows.size(), 1u + 64u);
    EXPECT_EQ(rows[0].rfind("row,pbowl-limit,cbowl-speed,replicate,clock_start,pbowls_final,", 0),
              0u)
        << rows[0];
    // With two replicates, a run's number gives its row and replicate by division. Run 5 is row 5
    // / 2 = 2 and replicate 5 % 2 = 1; it is on summary line rows[6] and is checked against
    // design[3], each one further on because of the header.
    for (std::size_t run = 0; run < 64; ++run) {
        const std::vector<std::string> cells = CsvCells::Of(rows[1 + run]);
        const std::size_t row = run / 2;
        const std::vector<std::string> planned = CsvCells::Of(design[1 + row]);
        EXPECT_EQ(cells[0], std::to_string(row));
        EXPECT_EQ(cells[1], planned[3]);
        EXPECT_EQ(cells[2], planned[4]);
        EXPECT_EQ(cells[3], std::to_string(run % 2));
        // R * row + replicate is the run's number again, so the clock start is simply T + run: run
        // 5 has 1700000000 + 2 * 2 + 1 = 1700000005.
        EXPECT_EQ(cells[4], std::to_string(1700000000 + run));
    }
}

// Three shards merged, given the design again, are the unsharded summary and give
// the same indices; a merge given another design is refused.
TEST_F(ExperimentFixture, ThreeShardsMergedAreTheWholeSummary)
{
    // The unsharded run gives both references, the summary and the indices. It uses two workers
    // and the shards one each, so the comparison also spans worker counts.
    const std::string whole =
        Summary("whole.csv", {"--jobs", "2", "--indices", PathOf("whole-indices.csv")});
    std::vector<std::string> parts;
    // Neither 64 runs nor 32 rows divide by three, so the shards cannot all be the same size, and
    // the merge has to cope with uneven parts.
    for (int k = 0; k < 3; ++k) {
        const std::string name = "part" + std::to_string(k) + ".csv";
        Summary(name, {"--shard", std::to_string(k) + "/3", "--jobs", "1"});
        parts.push_back(PathOf(name));
    }
    // A merge gets the same design options and steps as the runs, then the parts' paths as plain
    // arguments at the end.
    const std::vector<std::string> merge =
        With(With(SobolDesign, {"--steps", "150", "--merge", "--summary", PathOf("merged.csv"),
                                "--indices", PathOf("merged-indices.csv")}),
             parts);
    const test::CliResult merged = Run(merge);
    ASSERT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(Read("merged.csv"), whole);
    // Equal index files show that indices computed from merged parts lose nothing against those
    // computed straight from the runs.
    EXPECT_EQ(Read("merged-indices.csv"), Read("whole-indices.csv"));

    std::vector<std::string> other = merge;
    // Finds the first argument that is exactly "8", which is the value of --samples; no earlier
    // argument equals it. 16 is a power of two as well, so the sample count is valid in itself and
    // the refusal must come from comparing the design with the parts.
    other[std::find(other.begin(), other.end(), "8") - other.begin()] = "16";
    const test::CliResult refused = Run(other);
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("another design"), std::string::npos) << refused.Err;
    EXPECT_EQ(Lines(refused.Err).size(), 1u) << refused.Err;
}

// Parts whose header is not the one these runs write, though each agrees with the
// other, are refused before any index is computed from them: columns that trade
// places with their cells, and a renamed column.
TEST_F(ExperimentFixture, MergedPartsWithAnotherHeaderGiveNoIndices)
{
    for (int k = 0; k < 2; ++k) {
        Summary("part" + std::to_string(k) + ".csv", {"--shard", std::to_string(k) + "/2"});
    }
    const auto rewrite = [&](const std::string& from, const std::string& to, auto change) {
        std::vector<std::string> lines = Lines(Read(from));
        std::string text = lines[0] + "\n";
        for (std::size_t l = 1; l < lines.size(); ++l) {
            std::vector<std::string> cells = CsvCells::Of(lines[l]);
            change(cells, l == 1);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                text += cells[c] + (c + 1 < cells.size() ? "," : "\n");
            }
        }
        Write(to, text);
    };
    // The part's header: run, row, two settings, replicate, clock_start, then
    // pbowls_final, pbowls_min, pbowls_max. Read by place, the minimum and the
    // maximum would trade their values and their indices.
    const auto swapped = [](std::vector<std::string>& cells, bool) {
        // Done on the header and on every data line alike, so each name still stands over its own
        // cells. The file is consistent in itself, and only a comparison with the expected header
        // can tell that it differs.
        std::swap(cells[7], cells[8]);
    };
    const auto renamed = [](std::vector<std::string>& cells, bool header) {
        // Only the name changes; the data lines pass through as they were.
        if (header) {
            cells[11] = "cbowls_last";
        }
    };
    // Both parts get the same change, so they agree with each other and the refusal cannot come
    // from a mismatch between them.
    for (int k = 0; k < 2; ++k) {
        const std::string part = "part" + std::to_string(k) + ".csv";
        rewrite(part, "swapped" + std::to_string(k) + ".csv", swapped);
        rewrite(part, "renamed" + std::to_string(k) + ".csv", renamed);
    }
    // A part starts with a run column that the summary lacks, so cell 7 of a part, counted from 0,
    // is the summary's seventh column, counted from 1. The numbers in these messages therefore
    // match the cell indexes changed above.
    const std::pair<std::string, std::string> cases[] = {
        {"swapped", "column 7 is 'pbowls_max', not 'pbowls_min'"},
        {"renamed", "column 11 is 'cbowls_last', not 'cbowls_final'"},
    };
    for (const auto& [name, column] : cases) {
        const test::CliResult result =
            Run(With(SobolDesign,
                     {"--steps", "150", "--merge", "--summary", PathOf("merged.csv"), "--indices",
                      PathOf("indices.csv"), PathOf(name + "0.csv"), PathOf(name + "1.csv")}));
        EXPECT_EQ(result.Status, 2) << name;
        // The whole of standard error is compared, so a second message or a different first
        // mismatch fails too.
        EXPECT_EQ(result.Err, "pelloria-sim: --merge: the summary's " + column +
                                  " as in these runs' summary\n");
        // The cases share their output names, and this check holds only while neither has written
        // them: a file left by the first would also show up in the second.
        EXPECT_FALSE(std::filesystem::exists(PathOf("indices.csv"))) << name;
        EXPECT_FALSE(std::filesystem::exists(PathOf("merged.csv"))) << name;
    }
}

// An interrupted design (some histories missing, the summary cut short) resumed
// runs only the missing runs and writes the same summary; the folder of another
// design is refused.
TEST_F(ExperimentFixture, ResumedDesignWritesTheSameSummary)
{
    // The same options serve the first run, the resumed one and the refused one, so all three
    // point at the same folder of histories.
    const std::vector<std::string> more = {"--jobs", "2", "--csv-dir", PathOf("runs")};
    const std::string summary = Summary("s.csv", more);
    std::vector<std::string> histories;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("runs"))) {
        // sweep.json lies in the folder beside the histories and is left out, so that the count
        // below is one file per run: 32 rows x 2 replicates.
        if (entry.path().filename() != "sweep.json") {
            histories.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(histories.size(), 64u);
    // A directory_iterator gives entries in no specified order, so sorting is what makes
    // histories[0] a known file. The order is that of text, not of runs: a name starting with
    // row-10 comes before one starting with row-2.
    std::sort(histories.begin(), histories.end());
    // A history's name carries the row, each setting with its value, and the replicate. The values
    // are taken from the first data line of the summary, so the name must spell them just as the
    // summary does.
    EXPECT_EQ(std::filesystem::path(histories[0]).filename(),
              "row-0_pbowl-limit-" + CsvCells::Of(Lines(summary)[1])[1] + "_cbowl-speed-" +
                  CsvCells::Of(Lines(summary)[1])[2] + "_rep-0.csv");
    // These are positions in the sorted list, spread over it so that the gaps are not just a
    // missing tail. Each removal must succeed, or the resumed run would have less to make up.
    for (const std::size_t gone : {3, 17, 40}) {
        ASSERT_TRUE(std::filesystem::remove(histories[gone]));
    }
    // Leaves a third of the bytes, as if writing had stopped partway. The resumed run has to
    // replace this stump, since appending to it could not give the same text.
    std::filesystem::resize_file(PathOf("s.csv"), summary.size() / 3);
    EXPECT_EQ(Summary("s.csv", With(more, {"--resume"})), summary);
    // All 64 paths must exist, which includes the three removed above.
    for (const std::string& history : histories) {
        EXPECT_TRUE(std::filesystem::exists(history)) << history;
    }

    std::vector<std::string> lhs = SobolDesign;
    // Element 1 is the value after --design. The ranges, samples, runs and clock start stay the
    // same, so the kind of design is the only difference the folder's check can find.
    lhs[1] = "lhs";
    const test::CliResult refused =
        Run(With(lhs, With({"--steps", "150", "--summary", PathOf("t.csv"), "--resume"}, more)));
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("holds another sweep (design"), std::string::npos) << refused.Err;
}

// --steps 0 with --design-out and no --summary writes the design and runs nothing;
// the same command gives the same bytes.
TEST_F(ExperimentFixture, DryRunWritesTheDesignAlone)
{
    // --steps 0 is part of this base list, so the commands go through Run directly; the Summary
    // helper would add --steps 150 and a summary.
    const std::vector<std::string> dry = {"--design",      "morris",
                                          "--vary",        "pbowl-limit=20:200",
                                          "--vary",        "step-interval=15:95",
                                          "--samples",     "5",
                                          "--steps",       "0",
                                          "--clock-start", "1700000000"};
    const test::CliResult first = Run(With(dry, {"--design-out", PathOf("a.csv")}));
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Err, "");
    const test::CliResult second = Run(With(dry, {"--design-out", PathOf("b.csv")}));
    ASSERT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(Read("a.csv"), Read("b.csv"));
    const std::vector<std::string> rows = Lines(Read("a.csv"));
    // Morris makes one trajectory per sample, each with one point more than there are settings: 5
    // x (2 + 1) = 15 rows after the header.
    ASSERT_EQ(rows.size(), 1u + 5u * 3u);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Cell 4 is step-interval: the row, two unit values and pbowl-limit come before it. The
        // range 15:95 has ends that are not multiples of 10 themselves, so using the raw ends
        // would fail here.
        EXPECT_EQ(std::stoi(CsvCells::Of(rows[r])[4]) % 10, 0)
            << "step-interval takes multiples of 10";
    }
    // Only the seed is added to the command, so the different rows must come from it. This also
    // shows that the equal files above are not a design that ignores its seed.
    const test::CliResult seeded =
        Run(With(dry, {"--design-out", PathOf("c.csv"), "--design-seed", "7"}));
    ASSERT_EQ(seeded.Status, 0) << seeded.Err;
    EXPECT_NE(Read("c.csv"), Read("a.csv"));
}

// A file design runs its rows as they are.
TEST_F(ExperimentFixture, FileDesignRunsItsRows)
{
    // The columns are in the opposite order to SobolDesign's, and the summary is expected to keep
    // the file's order.
    Write("d.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n");
    // The third argument replaces SobolDesign altogether, so no --vary or --samples reaches this
    // command.
    const std::vector<std::string> rows = Lines(
        Summary("s.csv", {}, {"--design", PathOf("d.csv"), "--runs", "2", "--clock-start", "5"}));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].rfind("row,cbowl-speed,pbowl-limit,replicate,clock_start,", 0), 0u);
    // Row 0 takes clock starts 5 and 6 for its replicates 0 and 1, and row 1 takes 7 and 8. The
    // last line is thus row 1, replicate 1, at 5 + 2 * 1 + 1 = 8.
    EXPECT_EQ(rows[1].rfind("0,3,100,0,5,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("0,3,100,1,6,", 0), 0u) << rows[2];
    EXPECT_EQ(rows[4].rfind("1,7,40,1,8,", 0), 0u) << rows[4];
}

// Every design's intervals are resampled --bootstrap times, a file design's and a
// Morris design's too, and a file design's with --design-seed (which, for the
// others, also draws the rows): the same options give the same bytes, other
// resamples other intervals and the same indices.
TEST_F(ExperimentFixture, EveryDesignTakesTheBootstrapsOptions)
{
    Write("d.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n4,50\n5,60\n9,30\n2,80\n");
    const std::vector<std::string> file = {"--design", PathOf("d.csv")};
    const std::vector<std::string> morris = {"--design",           "morris", "--vary",
                                             "pbowl-limit=20:200", "--vary", "cbowl-speed=1:10",
                                             "--samples",          "6"};
    // Runs a design with the given resampling options and returns its index file. Each call
    // overwrites s.csv and i.csv, so results are compared through the returned text and not
    // through the files.
    const auto indices = [&](const std::vector<std::string>& design, const std::string& bootstrap,
                             const std::string& seed) {
        Summary("s.csv",
                {"--runs", "2", "--clock-start", "9", "--bootstrap", bootstrap, "--design-seed",
                 seed, "--indices", PathOf("i.csv")},
                design);
        return Read("i.csv");
    };
    // Each entry changes one option from the baseline of 50 resamples and seed 7: the count for
    // the file design, the seed for the file design, the count for Morris. Morris has no entry
    // with another seed, since that would draw other rows and so could change the indices
    // themselves. Design is a reference to `file` or `morris`, which outlive the array.
    const struct {
        const std::vector<std::string>& Design;
        std::string Bootstrap;
        std::string Seed;
    } others[] = {{file, "80", "7"}, {file, "50", "8"}, {morris, "80", "7"}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.Design[1] + " --bootstrap " + other.Bootstrap + " --design-seed " +
                     other.Seed);
        const std::string first = indices(other.Design, "50", "7");
        // The baseline is run twice first; without this, the difference checked next could be mere
        // randomness from one run to the next.
        EXPECT_EQ(indices(other.Design, "50", "7"), first);
        const std::string second = indices(other.Design, other.Bootstrap, other.Seed);
        EXPECT_NE(second, first);
        const std::vector<std::string> a = Lines(first);
        const std::vector<std::string> b = Lines(second);
        ASSERT_EQ(a.size(), b.size());
        const std::vector<std::string> header = CsvCells::Of(a[0]);
        for (std::size_t i = 1; i < a.size(); ++i) {
            const std::vector<std::string> x = CsvCells::Of(a[i]);
            const std::vector<std::string> y = CsvCells::Of(b[i]);
            for (std::size_t c = 0; c < header.size(); ++c) {
                // Interval columns end in _conf and may differ between resamplings. Every other
                // cell must be equal as text, so not even the last printed digit may move.
                if (!header[c].ends_with("_conf")) {
                    EXPECT_EQ(x[c], y[c]) << header[c] << " of " << a[i];
                }
            }
        }
    }
}

// Every design with two runs per row gives the seed's share of each metric with
// its interval, a file design and a Latin hypercube too.
TEST_F(ExperimentFixture, EveryDesignGivesTheSeedsShare)
{
    Write("d.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n4,50\n5,60\n");
    // The file design has two settings as columns and the Latin hypercube varies one, so the row
    // count below is tried with both numbers of settings.
    const std::vector<std::vector<std::string>> designs = {
        {"--design", PathOf("d.csv")},
        {"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4"}};
    for (const std::vector<std::string>& design : designs) {
        SCOPED_TRACE(design[1]);
        Summary("s.csv", {"--runs", "2", "--clock-start", "9", "--indices", PathOf("i.csv")},
                design);
        const std::vector<std::string> lines = Lines(Read("i.csv"));
        // Each of the ten metrics: a PRCC row per varied setting, then its seed's.
        const std::size_t varied = design[1] == "lhs" ? 1 : 2;
        // Each metric takes a row per setting and one for the seed: 1 + 10 x 3 = 31 lines for the
        // file design and 1 + 10 x 2 = 21 for the hypercube.
        ASSERT_EQ(lines.size(), 1 + 10 * (varied + 1));
        const std::vector<std::string> header = CsvCells::Of(lines[0]);
        // A fatal check, because the lines after it index the header at 3 and from its end.
        ASSERT_GE(header.size(), 7u);
        EXPECT_EQ(header[3], "PRCC");
        EXPECT_EQ(header[header.size() - 2], "seed_share");
        EXPECT_EQ(header.back(), "seed_share_conf");
        std::size_t given = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = CsvCells::Of(lines[i]);
            if (i % (varied + 1) != 0) {
                EXPECT_NE(cells[2], "(seed)") << lines[i];
                continue;
            }
            EXPECT_EQ(cells[2], "(seed)") << lines[i];
            // A metric may have an empty share, and that is accepted. A share that is given must
            // lie between 0 and 1 and come with its interval.
            if (!cells[cells.size() - 2].empty()) {
                const double share = std::stod(cells[cells.size() - 2]);
                EXPECT_GE(share, 0.0) << lines[i];
                EXPECT_LE(share, 1.0) << lines[i];
                EXPECT_FALSE(cells.back().empty()) << lines[i];
                ++given;
            }
        }
        // Without this the test would pass if every share were empty.
        EXPECT_GT(given, 0u);
    }
}

// With no CBOWL at the start, no CBOWL setting changes a run: the seed is the whole
// of each metric's variance, at two runs per row and at four, and once its noise
// is out no setting explains anything.
TEST_F(ExperimentFixture, InertSettingsLeaveTheSeedTheWholeShare)
{
    for (const std::string runs : {"2", "4"}) {
        SCOPED_TRACE("--runs " + runs);
        // Both varied settings belong to CBOWLs and the count of them is set to 0, so runs of the
        // same clock start differ in nothing that matters. This gives known true values to compare
        // the estimates with.
        Summary("s.csv",
                {"--set", "cbowl-initial-count=0", "--runs", runs, "--clock-start", "1700000000",
                 "--indices", PathOf("i.csv"), "--jobs", "4"},
                {"--design", "sobol", "--vary", "cbowl-gain=5:60", "--vary", "cbowl-speed=1:10",
                 "--samples", "16"});
        const std::vector<std::string> lines = Lines(Read("i.csv"));
        ASSERT_GT(lines.size(), 1u);
        const std::vector<std::string> header = CsvCells::Of(lines[0]);
        // Finds a column by name. An unknown name gives header.size(), and the bounds-checked at()
        // used with it then throws, which fails the test instead of reading past the cells.
        const auto column = [&](const std::string& name) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                            header.begin());
        };
        std::size_t shares = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = CsvCells::Of(lines[i]);
            // Checks that an estimate lies within its own interval of the true value, and returns
            // whether the line gave one at all. With a truth of 1.0, a value of 0.97 passes with
            // an interval of 0.05, since 0.03 is less, and fails with 0.02. An empty cell counts
            // as not given and records no failure.
            const auto near = [&](const std::string& name, double truth) {
                const std::string& value = cells.at(column(name));
                const std::string& conf = cells.at(column(name + "_conf"));
                if (value.empty()) {
                    return false;
                }
                EXPECT_FALSE(conf.empty()) << lines[i];
                EXPECT_LE(std::abs(std::stod(value) - truth), std::stod(conf))
                    << name << ": " << lines[i];
                return true;
            };
            // Only the seed's shares are counted. For the two settings' columns the return value
            // is dropped, so a line may leave them empty.
            shares += near("seed_share", 1.0) ? 1 : 0;
            near("S1_settings", 0.0);
            near("ST_settings", 0.0);
        }
        EXPECT_GT(shares, 0u);
    }
}

// A file design's file is an input: no output may name it, by its own name,
// another spelling or a link, in a run or in a merge. The command is refused
// before it writes anything.
TEST_F(ExperimentFixture, NoOutputMayBeTheDesignFile)
{
    const std::string rows = "cbowl-speed,pbowl-limit\n3,100\n7,40\n4,50\n5,60\n";
    Write("d.csv", rows);
    // The link's target is relative, so it resolves from the link's own folder, where d.csv is.
    std::filesystem::create_symlink("d.csv", PathOf("link.csv"));
    const std::vector<std::string> file = {"--design", PathOf("d.csv"), "--clock-start", "1"};
    // The parts are made beforehand with the same design file, so the merge cases below have real
    // inputs and the bad output name is what stands out.
    Summary("p0.csv", {"--shard", "0/2"}, file);
    Summary("p1.csv", {"--shard", "1/2"}, file);
    // Taken once the design file, the link and the parts are in place, so any file a refused
    // command adds or removes shows as a difference.
    const QStringList before = Entries();
    for (const std::string spelled : {"d.csv", "./d.csv", "link.csv"}) {
        const std::string path = PathOf(spelled);
        // Each case pairs the option that the message must blame with the arguments that follow
        // the design. Where a second output is given, it has an ordinary name, so the test also
        // shows that the right option is singled out.
        const std::pair<std::string, std::vector<std::string>> cases[] = {
            {"--design-out", {"--steps", "0", "--design-out", path}},
            {"--design-out",
             {"--steps", "150", "--design-out", path, "--summary", PathOf("s.csv")}},
            {"--summary", {"--steps", "150", "--summary", path}},
            {"--report", {"--steps", "150", "--report", path, "--summary", PathOf("s.csv")}},
            {"--summary",
             {"--steps", "150", "--merge", "--summary", path, PathOf("p0.csv"), PathOf("p1.csv")}},
            {"--report",
             {"--steps", "150", "--merge", "--summary", PathOf("m.csv"), "--report", path,
              PathOf("p0.csv"), PathOf("p1.csv")}},
        };
        for (const auto& [output, more] : cases) {
            SCOPED_TRACE(spelled + " " + more[2]);
            const test::CliResult result = Run(With(file, more));
            EXPECT_EQ(result.Status, 2);
            // The message quotes the output as it was typed and the design file as --design named
            // it. For link.csv it therefore says which file the link leads to.
            EXPECT_EQ(result.Err, "pelloria-sim: " + output + " '" + path + "' is '" +
                                      PathOf("d.csv") +
                                      "', which --design reads; an output cannot be an input\n");
            // The contents are checked as well as the list of entries, since a file overwritten in
            // place would leave the list unchanged.
            EXPECT_EQ(Read("d.csv"), rows);
            EXPECT_EQ(Entries(), before);
        }
    }
}

// A file design's shards are counted against its rows once the file is read: two
// shards of its four rows merge into the whole summary, and more shards than its
// runs are refused.
TEST_F(ExperimentFixture, FileDesignShardsCountItsRows)
{
    Write("d.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n4,50\n5,60\n");
    const std::vector<std::string> file = {"--design", PathOf("d.csv"), "--clock-start", "1"};
    // No --runs is given, so these are runs of the command's default, and the parts below must
    // leave it out too in order to match.
    const std::string whole = Summary("whole.csv", {}, file);
    Summary("p0.csv", {"--shard", "0/2"}, file);
    Summary("p1.csv", {"--shard", "1/2"}, file);
    const test::CliResult merged =
        Run(With(file, {"--steps", "150", "--merge", "--summary", PathOf("merged.csv"),
                        PathOf("p0.csv"), PathOf("p1.csv")}));
    ASSERT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(Read("merged.csv"), whole);

    // Four rows at two runs each make 8 runs, so a ninth shard would have nothing to do. The limit
    // is counted in runs, not rows, and the row count is known only from the file.
    const test::CliResult refused = Run(With(
        file, {"--steps", "150", "--summary", PathOf("s.csv"), "--shard", "0/9", "--runs", "2"}));
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Err, "pelloria-sim: --shard: N = 9 is more than the design's 8 runs\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("s.csv")));
}

// --design-out is put in place with the summary, as one set: a summary that cannot
// be written leaves the old file as it was, and a shard writes it with its part.
TEST_F(ExperimentFixture, DesignOutIsCommittedWithTheSummary)
{
    // Existing content makes it possible to tell a file left alone from one that was truncated or
    // replaced.
    Write("d.csv", "old\n");
    // The folder `missing` is never created, so the summary's file cannot be opened, while the
    // path of --design-out is perfectly writable.
    const test::CliResult failed =
        Run(With(SobolDesign, {"--steps", "10", "--design-out", PathOf("d.csv"), "--summary",
                               PathOf("missing/s.csv")}));
    EXPECT_EQ(failed.Status, 2);
    EXPECT_EQ(failed.Err, "pelloria-sim: --summary: cannot write '" + PathOf("missing/s.csv") +
                              "': No such file or directory\n");
    EXPECT_EQ(Read("d.csv"), "old\n");
    // The old file must also be the only entry, so no temporary file or half of the set may stay
    // behind.
    EXPECT_EQ(Entries(), QStringList{"d.csv"});

    // A dry run gives the reference for what the design file should hold, made without any run.
    const test::CliResult dry =
        Run(With(SobolDesign, {"--steps", "0", "--design-out", PathOf("dry.csv")}));
    ASSERT_EQ(dry.Status, 0) << dry.Err;
    // The shard runs half of the design but must write all its rows: the result has to equal the
    // dry run's file, and it replaces the old text in d.csv.
    Summary("part.csv", {"--shard", "0/2", "--design-out", PathOf("d.csv")});
    EXPECT_EQ(Read("d.csv"), Read("dry.csv"));
}

// One refused command. Name becomes the end of the test's name, so gtest needs it unique and free
// of spaces and punctuation. Args holds bare .csv names, which the test turns into paths. Message
// is only a piece of the expected line, so it can leave out the path that differs from one run to
// another.
struct BadDesign {
    const char* Name;
    std::vector<std::string> Args;
    const char* Message;
};

// ExperimentFixture already brings in the gtest fixture base, so only the parameter interface is
// added; ::testing::TestWithParam would bring in that base a second time.
class BadDesigns : public ExperimentFixture, public ::testing::WithParamInterface<BadDesign> {};

// Bad input gets one line on standard error, status 2, and writes nothing.
TEST_P(BadDesigns, GetOneLineAndStatusTwo)
{
    Write("unknown.csv", "cbowl-speed,pbowl-size\n3,100\n");
    Write("range.csv", "cbowl-speed,pbowl-limit\n3,100\n30,100\n");
    Write("good.csv", "cbowl-speed,pbowl-limit\n3,100\n");
    Write("four.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n4,50\n5,60\n");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().Args) {
        // An argument that ends in .csv, with something before the ending, becomes a path in the
        // test's folder; the rest pass unchanged. So "range.csv" is resolved and
        // "pbowl-limit=20:600" is not. The size test also keeps the subtraction from wrapping
        // round for short arguments such as "4".
        args.push_back(arg.size() > 4 && arg.compare(arg.size() - 4, 4, ".csv") == 0 ? PathOf(arg)
                                                                                     : arg);
    }
    const test::CliResult result = Run(args);
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
    EXPECT_NE(result.Err.find(GetParam().Message), std::string::npos) << result.Err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("s.csv"))));
}

// Each entry is a full command line meant to break a single rule, so that its message can be tied
// to that rule. To add one, keep the rest of its options valid and name its summary s.csv, the
// file the test checks for.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDesigns,
    ::testing::Values(
        BadDesign{"RangeOutsideTheSettings",
                  {"--design", "lhs", "--vary", "pbowl-limit=20:600", "--samples", "4", "--summary",
                   "s.csv"},
                  "--vary pbowl-limit HI: '600' is out of range"},
        BadDesign{"NotAPowerOfTwo",
                  {"--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary",
                   "cbowl-speed=1:10", "--samples", "12", "--summary", "s.csv"},
                  "--samples: 12 is not a power of two"},
        BadDesign{"OneSettingForSobol",
                  {"--design", "sobol", "--vary", "pbowl-limit=20:200", "--samples", "8",
                   "--summary", "s.csv"},
                  "needs at least two --vary"},
        BadDesign{"OneSettingForMorris",
                  {"--design", "morris", "--vary", "pbowl-limit=20:200", "--samples", "8",
                   "--summary", "s.csv"},
                  "needs at least two --vary"},
        BadDesign{"NoVary",
                  {"--design", "lhs", "--samples", "8", "--summary", "s.csv"},
                  "needs at least one --vary"},
        BadDesign{"UnknownColumn",
                  {"--design", "unknown.csv", "--summary", "s.csv"},
                  "has an unknown column 'pbowl-size'"},
        BadDesign{"ValueOutOfRange",
                  {"--design", "range.csv", "--summary", "s.csv"},
                  "line 3 cbowl-speed: '30' is out of range"},
        // One base point or trajectory has no spread to give the indices' intervals.
        BadDesign{"OneSobolBasePoint",
                  {"--design", "sobol", "--vary", "pbowl-limit=20:200", "--vary",
                   "cbowl-speed=1:10", "--samples", "1", "--summary", "s.csv"},
                  "--samples: 1 gives --design sobol one base point; its indices need two at "
                  "least"},
        BadDesign{"OneMorrisTrajectory",
                  {"--design", "morris", "--vary", "pbowl-limit=20:200", "--vary",
                   "cbowl-speed=1:10", "--samples", "1", "--steps", "0", "--design-out", "d.csv"},
                  "--samples: 1 gives --design morris one trajectory; its indices need two at "
                  "least"},
        BadDesign{
            "MoreShardsThanFileRows",
            {"--design", "four.csv", "--shard", "0/5", "--clock-start", "1", "--summary", "s.csv"},
            "--shard: N = 5 is more than the design's 4 runs"},
        BadDesign{"OddLevels",
                  {"--design", "morris", "--vary", "pbowl-limit=20:200", "--vary",
                   "cbowl-speed=1:10", "--samples", "4", "--levels", "5", "--summary", "s.csv"},
                  "--levels: 5 is odd"},
        BadDesign{"VariedAndSet",
                  {"--design", "lhs", "--vary", "pbowl-limit=20:200", "--set", "pbowl-limit=30",
                   "--samples", "4", "--summary", "s.csv"},
                  "--vary pbowl-limit: also given by --set"},
        BadDesign{"IndicesOfAShard",
                  {"--design", "lhs", "--vary", "pbowl-limit=20:200", "--samples", "4", "--shard",
                   "0/2", "--clock-start", "1", "--summary", "s.csv", "--indices", "i.csv"},
                  "give them to --merge"},
        BadDesign{"DesignOptionWithoutDesign",
                  {"--sweep", "pbowl-limit=20,30", "--samples", "4", "--summary", "s.csv"},
                  "--samples needs --design"}),
    [](const ::testing::TestParamInfo<BadDesign>& info) { return info.param.Name; });

// A design file as a spreadsheet saves it, with a byte-order mark, reads as the
// same file without one.
TEST_F(ExperimentFixture, FileDesignMayStartWithAByteOrderMark)
{
    Write("plain.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n");
    // The literal is split after the mark because a hex escape takes as many hex digits as follow
    // it: the c and b of "cbowl" would otherwise be read as part of \xBF. The file also has CRLF
    // line ends, which must leave no trace in the last column's name or values.
    Write("marked.csv", "\xEF\xBB\xBF"
                        "cbowl-speed,pbowl-limit\r\n3,100\r\n7,40\r\n");
    const std::vector<std::string> design = {"--runs", "1", "--clock-start", "5"};
    const std::string plain =
        Summary("plain-s.csv", {}, With({"--design", PathOf("plain.csv")}, design));
    // The two design files have different names, so equal summaries also mean that the design
    // file's name does not get into the summary.
    EXPECT_EQ(Summary("marked-s.csv", {}, With({"--design", PathOf("marked.csv")}, design)), plain);
    // A header and two rows at one run each; this rules out two summaries that are equal because
    // both are empty.
    EXPECT_EQ(Lines(plain).size(), 3u);
}

// A design file as R or pandas writes it runs as the plain file does, to the byte.
TEST_F(ExperimentFixture, FileDesignsOfOtherToolsRunAsThePlainFile)
{
    Write("plain.csv", "cbowl-speed,pbowl-limit\n3,100\n7,40\n");
    // Only the header is quoted here; the names must be matched without their quotes.
    Write("r.csv", "\"cbowl-speed\",\"pbowl-limit\"\n3,100\n7,40\n");
    // Underscores stand for the hyphens of the settings' names, and the numbers are spelled as
    // floating point. To match the plain file's bytes, 3.0 must come out as 3, 1e2 as 100 and 40.0
    // as 40.
    Write("pandas.csv", "cbowl_speed,pbowl_limit\n3.0,1e2\n7.0,40.0\n");
    const std::vector<std::string> design = {"--runs", "1", "--clock-start", "5"};
    const std::string plain =
        Summary("plain-s.csv", {}, With({"--design", PathOf("plain.csv")}, design));
    EXPECT_EQ(Summary("r-s.csv", {}, With({"--design", PathOf("r.csv")}, design)), plain);
    EXPECT_EQ(Summary("pandas-s.csv", {}, With({"--design", PathOf("pandas.csv")}, design)), plain);
    // The names are checked once on the plain summary; the equalities above carry this to the
    // other two, so pandas' underscores do not reach the output.
    EXPECT_EQ(Lines(plain)[0].rfind("row,cbowl-speed,pbowl-limit,", 0), 0u) << plain;
}

// What is wrong with a design file is said in one short line that names it, and
// nothing is written.
TEST_F(ExperimentFixture, DesignFileMessagesNameWhatIsWrong)
{
    std::string rows = "pbowl-limit\n";
    // One row more than allowed: at two runs per row, 1000000 runs leave room for 500000 rows.
    for (int row = 0; row < 500001; ++row) {
        rows += "100\n";
    }
    Write("many.csv", rows);
    // The length is given because a string built from the bare literal would stop at the NUL: 24
    // bytes of header with its line end, 4 for "3,10", the NUL, "0" and the last line end make 31.
    // The literal is split after \0 so that the next 0 is not taken into the octal escape.
    Write("nul.csv", std::string("cbowl-speed,pbowl-limit\n3,10\0"
                                 "0\n",
                                 31));
    // 60000 digits stay below the limit of 65536 bytes per line, so this line gets as far as the
    // range check. The message must then cut the value to 64 characters.
    Write("cell.csv", "cbowl-speed\n" + std::string(60000, '7') + "\n");
    Write("column.csv", std::string(1000, 'x') + "\n1\n");
    // Ten mebibytes without a line end in between, far over the limit for a line, so it is refused
    // for its length before its value matters.
    Write("line.csv", "cbowl-speed\n" + std::string(10 * 1024 * 1024, '7') + "\n");
    // A folder whose name looks like a design file's: the path exists, but there is no text to
    // read from it.
    ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder.csv")));
    const struct {
        const char* File;
        std::string Message;
    } cases[] = {
        {"many.csv", "has more than 500000 rows; with --runs 2, a design may have 500000 rows, "
                     "since a sweep has at most 1000000 runs"},
        {"nul.csv", "line 2 holds a NUL byte; a design file is text"},
        {"cell.csv", "line 2 cbowl-speed: '" + std::string(64, '7') + "...' is out of range"},
        {"column.csv", "has an unknown column '" + std::string(64, 'x') + "...'; the settings"},
        {"line.csv", "line 2 is longer than 65536 bytes"},
        {"folder.csv", "is not a regular file"},
    };
    for (const auto& c : cases) {
        // --runs 2 is what brings the row limit down to the 500000 that many.csv exceeds by one.
        const test::CliResult result = Run({"--design", PathOf(c.File), "--runs", "2", "--steps",
                                            "10", "--summary", PathOf("s.csv")});
        EXPECT_EQ(result.Status, 2) << c.File;
        EXPECT_EQ(Lines(result.Err).size(), 1u) << c.File;
        // Holds the message to a short line even when the offending cell, name or line runs to
        // thousands of bytes or more.
        EXPECT_LT(result.Err.size(), 400u) << c.File;
        // The failure text is cut to 400 characters as well, so a message that did echo its input
        // would not flood the test's log.
        EXPECT_NE(result.Err.find("--design: '" + PathOf(c.File) + "' " + c.Message),
                  std::string::npos)
            << result.Err.substr(0, 400);
        EXPECT_FALSE(std::filesystem::exists(PathOf("s.csv"))) << c.File;
    }
}

// A design knows each run's row, settings, replicate and clock start from its
// number, and the version that writes its parts: a part that says otherwise in any
// of them is refused, and nothing is written.
TEST_F(ExperimentFixture, TamperedPartsAreRefusedByTheDesign)
{
    for (int k = 0; k < 2; ++k) {
        Summary("part" + std::to_string(k) + ".csv", {"--shard", std::to_string(k) + "/2"});
    }
    const std::string part = Read("part1.csv");
    const std::vector<std::string> lines = Lines(part);
    // The part's columns: run, row, two settings, replicate, clock_start, statistics.
    const auto changed = [&](std::size_t cell, const std::string& value) {
        std::vector<std::string> cells = CsvCells::Of(lines[2]);
        cells[cell] = value;
        std::string text = lines[0] + "\n" + lines[1] + "\n";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += cells[c] + (c + 1 < cells.size() ? "," : "\n");
        }
        for (std::size_t l = 3; l < lines.size(); ++l) {
            text += lines[l] + "\n";
        }
        return text;
    };
    const std::vector<std::string> first = CsvCells::Of(lines[2]);
    std::string noVersion = part;
    // Cuts from " version=" to the end of the first line, leaving the line end in place. The
    // length is worked out from the string before the erase changes it.
    noVersion.erase(noVersion.find(" version="),
                    noVersion.find('\n') - noVersion.find(" version="));
    std::string oldVersion = noVersion;
    // Puts a version back at the end of the first line, where the real one was, so this case
    // differs from the untouched part in the version alone.
    oldVersion.insert(oldVersion.find('\n'), " version=0.9");
    // The part's first run is row 0, replicate 1, with clock start 1700000001. Replicate 0 and
    // clock start 1700000000 are thus values that belong to run 0: plausible in themselves, but
    // wrong for run 1. The row and the setting are each moved by one.
    const struct {
        const char* Name;
        std::string Text;
        std::string Message;
    } cases[] = {
        {"row", changed(1, std::to_string(std::stoi(first[1]) + 1)), "line 3 is run 1 with '"},
        {"setting", changed(2, std::to_string(std::stoi(first[2]) + 1)), "line 3 is run 1 with '"},
        {"replicate", changed(4, "0"), "line 3 is run 1 with '"},
        {"clock start", changed(5, "1700000000"), "line 3 is run 1 with '"},
        {"no version", noVersion, "was written by an earlier version of pelloria-sim, not "},
        {"old version", oldVersion, "was written by pelloria-sim '0.9', not "},
    };
    for (const auto& c : cases) {
        Write("tampered.csv", c.Text);
        // The design is given again, and it is what the cells are checked against; the tampered
        // part still has the right header and run numbers.
        const test::CliResult result =
            Run(With(SobolDesign, {"--steps", "150", "--merge", "--summary", PathOf("merged.csv"),
                                   PathOf("part0.csv"), PathOf("tampered.csv")}));
        EXPECT_EQ(result.Status, 2) << c.Name;
        EXPECT_EQ(Lines(result.Err).size(), 1u) << result.Err;
        EXPECT_NE(result.Err.find("--merge: '" + PathOf("tampered.csv") + "' " + c.Message),
                  std::string::npos)
            << c.Name << ": " << result.Err;
        EXPECT_FALSE(std::filesystem::exists(PathOf("merged.csv"))) << c.Name;
    }
    // The row's own cells, as the design has them, name what it should have been.
    Write("tampered.csv", changed(4, "0"));
    // The row and both settings, which are the same in what the part says and in what the design
    // expects when only the replicate is changed.
    const std::string lead = first[1] + "," + first[2] + "," + first[3] + ",";
    const std::string err =
        Run(With(SobolDesign, {"--steps", "150", "--merge", "--summary", PathOf("m.csv"),
                               PathOf("part0.csv"), PathOf("tampered.csv")}))
            .Err;
    // The message shows the five cells as found and then as planned. They differ in the replicate
    // alone, 0 against 1, with the same clock start in both.
    EXPECT_NE(err.find("with '" + lead + "0," + first[5] + "', but that run is '" + lead + "1," +
                       first[5] + "' (row, settings, replicate, clock start)"),
              std::string::npos)
        << err;
}
