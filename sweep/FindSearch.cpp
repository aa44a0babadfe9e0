// SPDX-License-Identifier: MIT
#include "sweep/FindSearch.h"

#include "analysis/ReplicateRows.h"
#include "analysis/SeedShare.h"
#include "base/CliError.h"
#include "design/DesignRandom.h"
#include "design/VariedScale.h"
#include "formats/RoundSummaryCsv.h"
#include "formats/SummaryMetrics.h"
#include "formats/SweepManifest.h"
#include "model/SettingTable.h"
#include "sweep/SweepRunner.h"
#include "sweep/SweepWork.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <regex>
#include <system_error>

namespace pelloria {

namespace {

// The seed's share of the outcome inside a box: resamples are not needed for it.
constexpr std::size_t SHARE_RESAMPLES = 1;

// Gives the scales in the order of `vary`, so that one index c means the same setting in the
// scales, in a unit point's columns and in PrimLimit::Setting. The names must be in SettingTable
// by now, since what Find returns is dereferenced at once.
std::vector<VariedScale> ScalesOf(const std::vector<VariedSetting>& vary)
{
    std::vector<VariedScale> scales;
    for (const VariedSetting& varied : vary) {
        scales.emplace_back(*SettingTable::Find(varied.Name), varied);
    }
    return scales;
}

// The config's metrics with the one a bound reads, in the summary's order.
RunConfig Measuring(RunConfig base, const RunOutcome& outcome)
{
    // An outcome without a metric needs nothing more from the summary, so the config stays as it
    // was.
    if (!outcome.Metric()) {
        return base;
    }
    std::vector<RunMetric> chosen = SummaryMetrics::Chosen(base);
    if (std::find(chosen.begin(), chosen.end(), *outcome.Metric()) != chosen.end()) {
        return base;
    }
    // `chosen` was taken before this clear and still holds the earlier choice. The list is rebuilt
    // by walking SummaryMetrics::All() because appending the bound's metric at the end could put
    // it out of the summary's order.
    base.Metrics.clear();
    for (const SummaryMetrics::Metric& known : SummaryMetrics::All()) {
        if (known.Id == *outcome.Metric() ||
            std::find(chosen.begin(), chosen.end(), known.Id) != chosen.end()) {
            base.Metrics.push_back(known.Id);
        }
    }
    return base;
}

} // namespace

// Sought is built from Asked, not from the moved-from `spec`; this works because Asked is declared
// first in the class and so is initialised first.
FindSearch::FindSearch(FindSpec spec, const std::string& option)
    : Asked(std::move(spec)), Sought(Asked.Outcome, Asked.Base.Steps, option)
{
    // The metric has to be in the base before a plan or manifest is made from it, so that Run,
    // Outline and the fingerprint measure the same metrics.
    Asked.Base = Measuring(Asked.Base, Sought);
    All.Runs = Asked.Runs;
    for (const VariedSetting& varied : Asked.Vary) {
        All.Ranges.emplace_back(varied.Lo, varied.Hi);
    }
}

// A pass of the loop draws a round's rows, runs them, appends them to the search-wide vectors,
// finds the boxes anew and proposes the next round from them. Proposals[i] is the one that drew
// Done[i], which Analyse relies on. Call it once per object: the vectors are appended to and not
// cleared here.
void FindSearch::Run(std::int64_t jobs, const std::atomic<bool>* stop,
                     const std::function<void()>& onRunDone,
                     const std::function<void(const FindRound&)>& onRound, const FindKept& kept)
{
    const std::vector<VariedScale> scales = ScalesOf(Asked.Vary);
    const std::size_t columns = Asked.Vary.size();
    std::vector<double> widths;
    for (const VariedScale& scale : scales) {
        // The width of one cell on the unit range: a scale with a Count of 5 gives 0.2.
        widths.push_back(1 / static_cast<double>(scale.Count()));
    }
    // One generator serves the draws and the proposals of all rounds, so the order in which they
    // use it is part of the result. A resumed search therefore draws its rows again, even where
    // the runs are reused.
    DesignRandom random(Asked.Seed);
    Proposals.push_back(RoundProposal::First(Asked.Samples));
    for (std::int64_t number = 1; number <= Asked.Rounds; ++number) {
        Design design;
        design.Spec.Method = DesignMethod::Lhs;
        design.Spec.Vary = Asked.Vary;
        design.Spec.Samples = Asked.Samples;
        design.Spec.Seed = Asked.Seed;
        design.Unit = Proposals.back().Draw(columns, random);
        for (const std::vector<double>& point : design.Unit) {
            std::vector<std::int32_t> values(columns);
            for (std::size_t c = 0; c < columns; ++c) {
                // The point stays in unit coordinates for the densities and the next proposal; the
                // simulation gets the setting's value that the coordinate falls on.
                values[c] = scales[c].Cell(point[c]);
            }
            design.Values.push_back(std::move(values));
        }
        // The number of rows in the rounds before, taken before this round's are appended. It
        // turns a row of this round into a row of the search.
        const std::size_t first = All.Points.size();
        RunConfig base = Asked.Base;
        // Moves the round past the clock starts already used. With 4 runs a row and 200 earlier
        // rows, the plan starts at T + 800, which is what ClockStart(200, 0) returns.
        base.ClockStart += Asked.Runs * static_cast<std::int64_t>(first);
        SweepPlan plan(design, Asked.Runs, base);
        plan.NameHistoriesByRound(number, first);
        const std::size_t firstRun = first * static_cast<std::size_t>(Asked.Runs);
        std::vector<std::size_t> runs(plan.Runs().size());
        std::iota(runs.begin(), runs.end(), std::size_t{0});
        std::map<std::size_t, RunStatistics> journalled;
        // The journal numbers runs over the whole search, the plan from 0. With firstRun 800 and
        // 400 runs in the round, entries 800 to 1199 are taken and become 0 to 399; the map's
        // order lets the walk begin at the first of them.
        for (auto at = kept.Done.lower_bound(firstRun);
             at != kept.Done.end() && at->first < firstRun + runs.size(); ++at) {
            journalled.emplace(at->first - firstRun, at->second);
        }
        SweepWork work(plan, std::move(runs));
        if (kept.Reuse) {
            work.Resume(journalled, kept.HistoryDir, kept.HistoryEvery);
        }
        // Called after Resume, so that the number given leaves out the runs it took over.
        if (kept.Starting) {
            kept.Starting(work.Remaining().size());
        }
        RunOutputs outputs{kept.HistoryDir, kept.HistoryEvery, {}};
        if (kept.Finished) {
            // Turns the plan's run number back into the search's, the inverse of the shift for the
            // journal. firstRun is captured by value; `kept` by reference, as it outlives the
            // runs.
            outputs.Finished = [&kept, firstRun](std::size_t run, const RunStatistics& statistics) {
                kept.Finished(firstRun + run, statistics);
            };
        }
        // Nothing of this round is in Done, All, Hits or Unit yet, so when the runner throws on a
        // stop, they still hold whole rounds only.
        work.Complete(SweepRunner(plan, jobs, stop).Run(work.Remaining(), outputs, onRunDone));
        std::vector<RunStatistics> results = work.Results();
        std::int64_t hitRows = 0;
        for (std::size_t row = 0; row < design.Values.size(); ++row) {
            std::int64_t hits = 0;
            for (std::int64_t replicate = 0; replicate < Asked.Runs; ++replicate) {
                // Results lie row by row with the replicates of a row side by side: with 4 runs a
                // row, replicate 1 of row 2 is at 9. Hits is filled in the same order, which Hit()
                // counts on.
                const bool hit = Sought.Holds(results[row * static_cast<std::size_t>(Asked.Runs) +
                                                      static_cast<std::size_t>(replicate)]);
                Hits.push_back(hit);
                hits += hit ? 1 : 0;
            }
            hitRows += hits > 0 ? 1 : 0;
            All.Points.emplace_back(design.Values[row].begin(), design.Values[row].end());
            // The share of a row's runs that hit: 3 of 4 give 0.75. Any share above 0 makes the
            // row a hit row for the next proposal.
            All.Shares.push_back(static_cast<double>(hits) / static_cast<double>(Asked.Runs));
            Unit.push_back(design.Unit[row]);
        }
        // BestDensity is 0 for now, because it comes from Analyse, which needs this round in Done
        // to weigh its rows. `design` and `plan` are moved from here on.
        Done.push_back(FindRound{number, first, std::move(design), std::move(plan),
                                 std::move(results), hitRows, 0});
        Analyse();
        Done.back().BestDensity = Found.empty() ? 0 : Found.front().Shares.Density;
        if (onRound) {
            onRound(Done.back());
        }
        // Leaving before a new proposal is made keeps Proposals as long as Done.
        if (hitRows == 0 || number == Asked.Rounds) {
            break;
        }
        // Hit rows of all rounds so far, in unit coordinates, not just this round's.
        std::vector<std::vector<double>> hitPoints;
        for (std::size_t row = 0; row < Unit.size(); ++row) {
            if (All.Shares[row] > 0) {
                hitPoints.push_back(Unit[row]);
            }
        }
        // Without a box the next round may draw from the full unit range of each setting;
        // otherwise from the ranges of the first box.
        std::vector<std::pair<double, double>> cells(columns, {0.0, 1.0});
        if (!Found.empty()) {
            cells = UnitCells(Found.front());
        }
        Proposals.emplace_back(std::move(cells), hitPoints, widths, Asked.Samples, random);
    }
}

// Each row's weight is the prior's density, 1 over the unit cube, over the
// density of all the rounds' draws together, each round's in its share of rows.
void FindSearch::Analyse()
{
    // The weights are computed again for all rows after each round, since a new round changes the
    // density of the draws taken together. Take two rounds of 100 rows: where the first has
    // density 1 and the second 4, the mixture is 0.5 * 1 + 0.5 * 4 = 2.5 and the weight 0.4; where
    // the second has density 0, it is 0.5 and the weight 2.
    const double rows = static_cast<double>(Unit.size());
    All.Weights.assign(Unit.size(), 1.0);
    // With a single round the rows keep the weight 1.
    if (Done.size() > 1) {
        for (std::size_t row = 0; row < Unit.size(); ++row) {
            double density = 0;
            for (std::size_t round = 0; round < Done.size(); ++round) {
                density += static_cast<double>(Proposals[round].Rows()) / rows *
                           Proposals[round].Density(Unit[row]);
            }
            All.Weights[row] = 1 / density;
        }
    }
    Found = PrimBoxes::Find(All, Asked.Prim);
}

// Translates a box from setting values to the unit coordinates that RoundProposal draws in.
// Settings the box does not restrict keep the full range from 0 to 1.
std::vector<std::pair<double, double>> FindSearch::UnitCells(const PrimBox& box) const
{
    const std::vector<VariedScale> scales = ScalesOf(Asked.Vary);
    std::vector<std::pair<double, double>> cells(Asked.Vary.size(), {0.0, 1.0});
    for (const PrimLimit& limit : box.Restricted) {
        cells[limit.Setting] = scales[limit.Setting].CellsOf(static_cast<std::int32_t>(limit.Lo),
                                                             static_cast<std::int32_t>(limit.Hi));
    }
    return cells;
}

// Matches the plan of round 1 in spec, runs and base: no rows come before that round, so Run does
// not shift its clock start.
SweepPlan FindSearch::Outline() const
{
    // A built-in design's definition is its spec, not its rows: none are drawn here.
    Design first;
    first.Spec.Method = DesignMethod::Lhs;
    first.Spec.Vary = Asked.Vary;
    first.Spec.Samples = Asked.Samples;
    first.Spec.Seed = Asked.Seed;
    return {first, Asked.Runs, Asked.Base};
}

SweepManifest FindSearch::Manifest(const std::string& version, std::int64_t historyEvery) const
{
    // 17 significant digits tell any two doubles apart, so a changed setting also changes the
    // manifest. The text may look odd: 0.05 becomes 0.050000000000000003.
    const auto exact = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    return {Outline(),
            version,
            historyEvery,
            {{"outcome", Sought.Sought().Text()},
             {"rounds", std::to_string(Asked.Rounds)},
             {"peel_alpha", exact(Asked.Prim.PeelAlpha)},
             {"min_mass", exact(Asked.Prim.MinMass)},
             {"boxes_max", std::to_string(Asked.Prim.BoxesMax)}}};
}

void FindSearch::ClearHistories(const std::string& historyDir)
{
    // regex_match must cover the whole name, so "round-2_row-17_rep-0.csv" matches and the same
    // name with ".bak" after it does not.
    static const std::regex history("round-[0-9]+_row-[0-9]+_.*rep-[0-9]+\\.csv");
    std::error_code failed;
    std::vector<std::filesystem::path> found;
    // The paths are collected first and removed afterwards, because changing a folder during its
    // iteration leaves open what the iterator still visits. A folder that cannot be opened gives
    // no entries, so nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(historyDir, failed)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, history) && entry.is_regular_file()) {
            found.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& path : found) {
        // remove also returns false for a file that is already gone, without an error; that counts
        // as done.
        if (!std::filesystem::remove(path, failed) && failed) {
            throw CliError("--csv-dir: cannot remove the earlier history '" + path.string() +
                           "': " + failed.message());
        }
    }
}

// The K of the histories is fixed at 1 here, so searches that differ only in how often they keep
// steps have the same fingerprint.
std::string FindSearch::Fingerprint(const std::string& version) const
{
    return Manifest(version, 1).Fingerprint();
}

std::size_t FindSearch::MostRuns() const
{
    return static_cast<std::size_t>(Asked.Samples * Asked.Rounds * Asked.Runs);
}

// Rounds follow one another in order, so a run's index here is its row in the search times Runs
// plus the replicate, the numbering of FindKept::Done.
std::vector<RunStatistics> FindSearch::Results() const
{
    std::vector<RunStatistics> all;
    for (const FindRound& round : Done) {
        all.insert(all.end(), round.Results.begin(), round.Results.end());
    }
    return all;
}

// `row` counts over the whole search, not within a round. Neither index is checked: the row must
// have been run and `replicate` be below Runs.
bool FindSearch::Hit(std::size_t row, std::int64_t replicate) const
{
    return Hits[row * static_cast<std::size_t>(Asked.Runs) + static_cast<std::size_t>(replicate)];
}

// Must agree with the shift Run gives a round's base, or a replay would show another run than the
// one counted. With 4 runs a row, replicate 2 of row 201 starts at T + 806.
std::int64_t FindSearch::ClockStart(std::size_t row, std::int64_t replicate) const
{
    return Asked.Base.ClockStart + Asked.Runs * static_cast<std::int64_t>(row) + replicate;
}

std::string FindSearch::SummaryText() const
{
    // Needs at least one finished round, whose plan gives the header for all.
    std::string out = RoundSummaryCsv::Header(Done.front().Plan);
    for (const FindRound& round : Done) {
        // The round's slice of the current weights. They come from the latest Analyse, so an early
        // round's rows are written with weights over all rounds, not those they had when it ended.
        const std::vector<double> weights(
            All.Weights.begin() + static_cast<std::ptrdiff_t>(round.FirstRow),
            All.Weights.begin() +
                static_cast<std::ptrdiff_t>(round.FirstRow + round.Rows.Values.size()));
        out += RoundSummaryCsv::Lines(round.Plan, round.Number, round.FirstRow, weights,
                                      round.Results);
    }
    return out;
}

std::vector<BoxLimitRow> FindSearch::BoxRows() const
{
    std::vector<BoxLimitRow> lines;
    for (std::size_t number = 0; number < Found.size(); ++number) {
        const PrimBox& box = Found[number];
        // Stays empty with one run a row, where there are no replicates to compare, and when all
        // of the box's runs ended alike.
        std::optional<double> share;
        if (Asked.Runs >= 2) {
            std::vector<double> outcomes;
            for (const std::size_t row : box.Rows) {
                for (std::int64_t replicate = 0; replicate < Asked.Runs; ++replicate) {
                    outcomes.push_back(Hit(row, replicate) ? 1.0 : 0.0);
                }
            }
            // Finds the first neighbours that differ; none means that all outcomes are equal and
            // there is no variation for the seed to have a share in.
            const bool varies = std::adjacent_find(outcomes.begin(), outcomes.end(),
                                                   std::not_equal_to<>()) != outcomes.end();
            if (varies) {
                share = SeedShare::Of({ReplicateRows::Of(outcomes, Asked.Runs)}, Asked.Seed,
                                      SHARE_RESAMPLES)
                            .front()
                            .Share;
            }
        }
        // One line for each limit, with the box's own figures repeated on it. A box that restricts
        // nothing gives no line.
        for (const PrimLimit& limit : box.Restricted) {
            lines.push_back({static_cast<std::int64_t>(number + 1), Asked.Vary[limit.Setting].Name,
                             static_cast<std::int32_t>(limit.Lo),
                             static_cast<std::int32_t>(limit.Hi), limit.QuasiP, box.Shares.Coverage,
                             box.Shares.Density, box.Shares.Mass, share});
        }
    }
    return lines;
}

FindReportInput FindSearch::Report(std::string commandLine, std::string version,
                                   const std::vector<std::pair<std::string, std::int32_t>>& fixed,
                                   const std::optional<std::string>& frame) const
{
    FindReportInput input;
    input.CommandLine = std::move(commandLine);
    input.Version = std::move(version);
    input.Outcome = Sought.Sought().Text();
    input.Ranges = Asked.Vary;
    input.Runs = Asked.Runs;
    input.Steps = Asked.Base.Steps;
    for (const FindRound& round : Done) {
        input.Rounds.push_back({round.Number, static_cast<std::int64_t>(round.Rows.Values.size()),
                                round.HitRows, round.BestDensity});
    }
    input.Rows = All;
    input.Boxes = Found;
    const SeedKind seeding = Done.front().Plan.Seeding();
    for (std::size_t box = 0; box < Found.size(); ++box) {
        // Counted per box, so that one box's hits do not use up the replays of the next. Once the
        // limit is reached, the remaining rows are passed over.
        std::size_t offered = 0;
        for (const std::size_t row : Found[box].Rows) {
            for (std::int64_t replicate = 0;
                 replicate < Asked.Runs && offered < FindReport::REPLAYS; ++replicate) {
                if (!Hit(row, replicate)) {
                    continue;
                }
                // Clock start, seeding and steps are those of the run that hit, so the replay is
                // of that run.
                ReplayOptions replay{.ClockStart = ClockStart(row, replicate),
                                     .Frame = frame,
                                     .Seeding = seeding,
                                     .StopAt = Asked.Base.Steps,
                                     .Fast = true};
                for (std::size_t i = 0; i < Asked.Vary.size(); ++i) {
                    replay.Settings.emplace_back(Asked.Vary[i].Name,
                                                 static_cast<std::int32_t>(All.Points[row][i]));
                }
                replay.Settings.insert(replay.Settings.end(), fixed.begin(), fixed.end());
                // The box is given by its index from 0, while BoxRows numbers boxes from 1.
                input.Replays.push_back({box, row, replicate, std::move(replay)});
                ++offered;
            }
        }
    }
    return input;
}

} // namespace pelloria
