// SPDX-License-Identifier: MIT
#include "analysis/PrimBoxes.h"

#include "base/CliError.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pelloria {

namespace {

using Limits = std::vector<std::pair<double, double>>;

// The sums a box's shares are taken from.
struct Sums {
    double Weight = 0;
    double Hits = 0;
    std::size_t Rows = 0;
    // The unweighted sum of the shares. Hits cannot stand in for it: QuasiP needs plain numbers of
    // runs, which the weights would distort.
    double Count = 0;

    // A box of no weight has density 0, so an empty one never divides by zero.
    double Density() const { return Weight > 0 ? Hits / Weight : 0; }
};

// Finds one box per call of Next, on the rows in Left, which then loses that box's rows. Data and
// Settings are references, so both must outlive the Peeler. Left must be in ascending order: the
// set difference at the end of Next relies on it, and InsideOf passes the order on.
class Peeler {
public:
    Peeler(const PrimRows& rows, const PrimSettings& settings, std::vector<std::size_t> left)
        : Data(rows), Settings(settings), Left(std::move(left))
    {
        // The totals run over all the rows, not over Left, so the coverage and mass of a later box
        // are still shares of the whole and can be added to those of the boxes before it.
        for (std::size_t row = 0; row < Data.Points.size(); ++row) {
            TotalWeight += Data.Weight(row);
            TotalHits += Data.Weight(row) * Data.Shares[row];
        }
        // The smallest box is a number of rows, not a weight: a MinMass of 0.05 over 50 points
        // gives 2.5, rounded up to 3. It stays the same while Left shrinks.
        MinRows = std::max<std::size_t>(
            1, static_cast<std::size_t>(
                   std::ceil(Settings.MinMass * static_cast<double>(Data.Points.size()))));
    }

    // Peels to the end, steps back to the chosen box, pastes, drops weak restrictions, and only
    // then measures the result. An empty result leaves Left as it was, so a further call would
    // give the same answer.
    std::optional<PrimBox> Next()
    {
        // Measured before any peel, as the density the finished box has to beat. Without hits
        // there is no density to raise, and since MinRows is at least 1 the size test also stops
        // an empty Left.
        const Sums all = Of(Left);
        if (Left.size() < MinRows || all.Hits <= 0) {
            return std::nullopt;
        }
        PrimBox box;
        std::vector<Limits> steps;
        std::vector<std::size_t> members = Left;
        Limits limits = Data.Ranges;
        // steps and Trajectory grow together, so that steps[k] holds the limits whose shares are
        // Trajectory[k]; Chosen indexes both.
        steps.push_back(limits);
        box.Trajectory.push_back(Shares(Of(members)));
        while (Peel(limits, members)) {
            steps.push_back(limits);
            box.Trajectory.push_back(Shares(Of(members)));
        }
        box.Chosen = Choose(box.Trajectory, steps);
        limits = steps[box.Chosen];
        // After the peeling, members holds the rows of the last and smallest box, so the chosen
        // box's rows are collected afresh from Left.
        members = InsideOf(limits, std::nullopt);
        // Fixed before the first paste, so that many small losses cannot add up: from a density of
        // 0.8 with an error of 0.05, no paste may go below 0.75, however many there are.
        const double floor = Of(members).Density() - Error(members);
        // Each successful paste brings in at least one more row of Left, so the loop ends.
        while (Paste(limits, members, floor)) {
        }
        DropWeakest(limits);
        box.Limits = limits;
        // Dropping a restriction can let rows in, so rows, shares and quasi-p-values are all taken
        // from the final limits.
        box.Rows = InsideOf(limits, std::nullopt);
        const Sums inside = Of(box.Rows);
        box.Shares = Shares(inside);
        for (std::size_t setting = 0; setting < limits.size(); ++setting) {
            if (Restricts(limits, setting)) {
                box.Restricted.push_back({setting, limits[setting].first, limits[setting].second,
                                          QuasiP(limits, setting)});
            }
        }
        // A box that restricts nothing, or is no denser than the rows it was sought in, ends the
        // search instead of being returned.
        if (box.Restricted.empty() || inside.Density() <= all.Density()) {
            return std::nullopt;
        }
        std::vector<std::size_t> rest;
        std::set_difference(Left.begin(), Left.end(), box.Rows.begin(), box.Rows.end(),
                            std::back_inserter(rest));
        Left = std::move(rest);
        return box;
    }

private:
    Sums Of(const std::vector<std::size_t>& rows) const
    {
        Sums sums;
        for (const std::size_t row : rows) {
            sums.Weight += Data.Weight(row);
            sums.Hits += Data.Weight(row) * Data.Shares[row];
            sums.Count += Data.Shares[row];
        }
        sums.Rows = rows.size();
        return sums;
    }

    PrimShares Shares(const Sums& sums) const
    {
        return {TotalHits > 0 ? sums.Hits / TotalHits : 0, sums.Density(),
                TotalWeight > 0 ? sums.Weight / TotalWeight : 0};
    }

    // Compares with the full range, not with the rows present: over a range of 0 to 10, a lower
    // limit of 0.3 is a restriction even if no row lies below it. DropWeakest frees such a limit,
    // as doing so leaves the density unchanged.
    bool Restricts(const Limits& limits, std::size_t setting) const
    {
        return limits[setting].first > Data.Ranges[setting].first ||
               limits[setting].second < Data.Ranges[setting].second;
    }

    // The largest box of the trajectory whose density is within one standard
    // error of its highest: the peels after it gain no more than chance gives.
    std::size_t Choose(const std::vector<PrimShares>& trajectory,
                       const std::vector<Limits>& steps) const
    {
        std::size_t densest = 0;
        for (std::size_t step = 1; step < trajectory.size(); ++step) {
            // Strictly greater, so among equal densities the earliest step wins, which is the
            // largest box.
            if (trajectory[step].Density > trajectory[densest].Density) {
                densest = step;
            }
        }
        const double density = trajectory[densest].Density;
        const double error = Error(InsideOf(steps[densest], std::nullopt));
        std::size_t chosen = 0;
        // Ends at the densest step at the latest, since the error is not negative. With densities
        // 0.2, 0.5, 0.78, 0.8 and an error of 0.05 the bar is 0.75, so step 2 is chosen over step
        // 3.
        while (trajectory[chosen].Density < density - error) {
            ++chosen;
        }
        return chosen;
    }

    // The standard error of the weighted density of the rows' runs: over Kish's
    // effective number of rows, (sum w)^2 / sum w^2, which is their number when the
    // weights are equal.
    double Error(const std::vector<std::size_t>& rows) const
    {
        const double density = Of(rows).Density();
        double sum = 0;
        double squares = 0;
        for (const std::size_t row : rows) {
            sum += Data.Weight(row);
            squares += Data.Weight(row) * Data.Weight(row);
        }
        // Weights 1, 1 and 2 give 16 / 6, about 2.7 effective rows instead of 3. Ten rows of equal
        // weight with 10 runs each and a density of 0.5 give an error of sqrt(0.25 / 100) = 0.05.
        const double effective = squares > 0 ? sum * sum / squares : 0;
        return effective > 0 ? std::sqrt(density * (1 - density) /
                                         (effective * static_cast<double>(Data.Runs)))
                             : 0;
    }

    // The rows left inside `limits`, on every setting but `freed`.
    std::vector<std::size_t> InsideOf(const Limits& limits, std::optional<std::size_t> freed) const
    {
        std::vector<std::size_t> inside;
        for (const std::size_t row : Left) {
            bool in = true;
            for (std::size_t setting = 0; in && setting < limits.size(); ++setting) {
                // An empty `freed` equals no setting, so every limit is then tested. Both limits
                // count as inside.
                const double value = Data.Points[row][setting];
                in = setting == freed ||
                     (value >= limits[setting].first && value <= limits[setting].second);
            }
            if (in) {
                inside.push_back(row);
            }
        }
        return inside;
    }

    std::size_t Share(std::size_t rows) const
    {
        // Rounded up and at least 1, so that a small box still moves: 0.05 of 30 rows is 1.5,
        // hence 2.
        return std::max<std::size_t>(
            1, static_cast<std::size_t>(std::ceil(Settings.PeelAlpha * static_cast<double>(rows))));
    }

    // Takes the best peel off the box; false when none leaves MinRows.
    bool Peel(Limits& limits, std::vector<std::size_t>& members) const
    {
        // Taken from the box as it now stands, so the peels get smaller with it: at 0.05, a box of
        // 110 rows aims to lose 6 and one of 50 rows 3.
        const std::size_t take = Share(members.size());
        std::optional<double> bestDensity;
        std::size_t bestRows = 0;
        Limits bestLimits;
        std::vector<std::size_t> bestMembers;
        std::vector<double> values(members.size());
        for (std::size_t setting = 0; setting < limits.size(); ++setting) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                values[i] = Data.Points[members[i]][setting];
            }
            std::sort(values.begin(), values.end());
            if (values.front() == values.back()) {
                continue;
            }
            // Off the low end every value up to the take-th, off the high end from
            // the take-th last: ties go together.
            const double lows = values[take - 1];
            const double highs = values[values.size() - take];
            for (const bool low : {true, false}) {
                Limits peeled = limits;
                if (low) {
                    peeled[setting].first = *std::upper_bound(values.begin(), values.end(), lows);
                } else {
                    peeled[setting].second =
                        *(std::lower_bound(values.begin(), values.end(), highs) - 1);
                }
                std::vector<std::size_t> kept;
                for (const std::size_t row : members) {
                    const double value = Data.Points[row][setting];
                    if (value >= peeled[setting].first && value <= peeled[setting].second) {
                        kept.push_back(row);
                    }
                }
                if (kept.size() < MinRows || kept.empty()) {
                    continue;
                }
                const double density = Of(kept).Density();
                // At equal density the peel that keeps more rows wins; if those are equal too, the
                // first one tried stays.
                if (!bestDensity || density > *bestDensity ||
                    (density == *bestDensity && kept.size() > bestRows)) {
                    bestDensity = density;
                    // The size has to be read before kept is moved from.
                    bestRows = kept.size();
                    bestLimits = std::move(peeled);
                    bestMembers = std::move(kept);
                }
            }
        }
        if (!bestDensity) {
            return false;
        }
        // Limits and members are replaced together and only on success, so a false result leaves
        // the caller's box as it was.
        limits = std::move(bestLimits);
        members = std::move(bestMembers);
        return true;
    }

    // Widens one limit of the box by the peel's share of its rows, where that
    // keeps the density highest; false when every widening would bring it below
    // `floor`, the chosen box's density less its standard error.
    bool Paste(Limits& limits, std::vector<std::size_t>& members, double floor) const
    {
        const std::size_t take = Share(members.size());
        std::optional<double> bestDensity;
        Limits bestLimits;
        std::vector<std::size_t> bestMembers;
        for (std::size_t setting = 0; setting < limits.size(); ++setting) {
            // The rows that meet all the other limits: only these can enter when this setting
            // alone is widened.
            const std::vector<std::size_t> beside = InsideOf(limits, setting);
            for (const bool low : {true, false}) {
                std::vector<double> outside;
                for (const std::size_t row : beside) {
                    const double value = Data.Points[row][setting];
                    if (low ? value < limits[setting].first : value > limits[setting].second) {
                        outside.push_back(value);
                    }
                }
                if (outside.empty()) {
                    continue;
                }
                // The nearest `take` rows beyond the limit, ties together.
                Limits pasted = limits;
                if (low) {
                    std::sort(outside.begin(), outside.end(), std::greater<>());
                    // With a limit of 5, outside values 4, 3, 3, 1 and a take of 2, the new limit
                    // is 3 and both rows at 3 come in. If fewer than `take` rows lie outside, the
                    // limit goes to the farthest of them.
                    pasted[setting].first = outside[std::min(take, outside.size()) - 1];
                } else {
                    std::sort(outside.begin(), outside.end());
                    pasted[setting].second = outside[std::min(take, outside.size()) - 1];
                }
                std::vector<std::size_t> widened;
                for (const std::size_t row : beside) {
                    const double value = Data.Points[row][setting];
                    if (value >= pasted[setting].first && value <= pasted[setting].second) {
                        widened.push_back(row);
                    }
                }
                const double now = Of(widened).Density();
                // The best widening may be less dense than the present box, as long as it reaches
                // the floor.
                if (now >= floor && (!bestDensity || now > *bestDensity)) {
                    bestDensity = now;
                    bestLimits = std::move(pasted);
                    bestMembers = std::move(widened);
                }
            }
        }
        if (!bestDensity) {
            return false;
        }
        limits = std::move(bestLimits);
        members = std::move(bestMembers);
        return true;
    }

    // Works on unweighted runs, as a binomial needs whole trials. With 10 runs a row, 20 rows
    // inside with a Count of 15 are 150 hits in 200 runs; if the freed box has 40 rows and a Count
    // of 20, the chance is 0.5. Rounding removes the error of turning shares back into whole hits.
    double QuasiP(const Limits& limits, std::size_t setting) const
    {
        const Sums inside = Of(InsideOf(limits, std::nullopt));
        const Sums freed = Of(InsideOf(limits, setting));
        const double runs = static_cast<double>(Data.Runs);
        return PrimBoxes::UpperTail(
            static_cast<std::int64_t>(inside.Rows) * Data.Runs, std::llround(inside.Count * runs),
            freed.Rows == 0 ? 0 : freed.Count / static_cast<double>(freed.Rows));
    }

    // Frees, one by one, the restrictions without which the density stays within
    // a standard error of the box's: the one whose dropping keeps it highest first.
    void DropWeakest(Limits& limits) const
    {
        while (true) {
            const std::vector<std::size_t> inside = InsideOf(limits, std::nullopt);
            // Taken anew in each round from the box as it then is, because freeing one setting
            // changes the rows and so the error. Pasting, in contrast, keeps one floor throughout.
            const double floor = Of(inside).Density() - Error(inside);
            std::optional<std::size_t> weakest;
            double highest = floor;
            for (std::size_t setting = 0; setting < limits.size(); ++setting) {
                if (Restricts(limits, setting)) {
                    const double density = Of(InsideOf(limits, setting)).Density();
                    // A density equal to the floor is enough to free a setting, and of equal
                    // candidates the last one wins.
                    if (density >= highest) {
                        highest = density;
                        weakest = setting;
                    }
                }
            }
            if (!weakest) {
                return;
            }
            // The full range makes Restricts false for this setting, so each round leaves one
            // restriction fewer and the loop ends.
            limits[*weakest] = Data.Ranges[*weakest];
        }
    }

    const PrimRows& Data;
    const PrimSettings& Settings;
    std::vector<std::size_t> Left;
    double TotalWeight = 0;
    double TotalHits = 0;
    std::size_t MinRows = 1;
};

} // namespace

void PrimSettings::Check(const ArgumentSpelling& spelling) const
{
    // Written as the negation of the valid range so that a NaN, for which every comparison is
    // false, is rejected too.
    if (!(PeelAlpha > 0 && PeelAlpha < MAX_PEEL_ALPHA)) {
        throw CliError(spelling.Name("--peel-alpha") + ": " + NumberText::Shortest(PeelAlpha) +
                       " is not a share above 0 and below " + NumberText::Shortest(MAX_PEEL_ALPHA));
    }
    if (!(MinMass > 0 && MinMass < 1)) {
        throw CliError(spelling.Name("--min-mass") + ": " + NumberText::Shortest(MinMass) +
                       " is not a share above 0 and below 1");
    }
    if (BoxesMax < 1) {
        throw CliError(spelling.Name("--boxes-max") + ": give 1 or more");
    }
}

// Row numbers start out ascending, as Peeler needs them. The boxes come in the order found, and
// there may be fewer than BoxesMax or none.
std::vector<PrimBox> PrimBoxes::Find(const PrimRows& rows, const PrimSettings& settings)
{
    std::vector<std::size_t> all(rows.Points.size());
    for (std::size_t row = 0; row < all.size(); ++row) {
        all[row] = row;
    }
    Peeler peeler(rows, settings, std::move(all));
    std::vector<PrimBox> boxes;
    while (static_cast<std::int64_t>(boxes.size()) < settings.BoxesMax) {
        std::optional<PrimBox> box = peeler.Next();
        if (!box) {
            break;
        }
        boxes.push_back(std::move(*box));
    }
    return boxes;
}

double PrimBoxes::UpperTail(std::int64_t runs, std::int64_t hits, double p)
{
    // The order of these tests decides the corner cases: no hits asked for gives 1 even at chance
    // 0, and more hits than runs gives 0 even at chance 1. Past them p lies strictly between 0 and
    // 1, so both logarithms are finite.
    if (hits <= 0) {
        return 1;
    }
    if (hits > runs || p <= 0) {
        return 0;
    }
    if (p >= 1) {
        return 1;
    }
    const double n = static_cast<double>(runs);
    const double logP = std::log(p);
    const double logQ = std::log1p(-p);
    // The logarithm of the probability of exactly k hits. Through lgamma the binomial coefficient
    // cannot overflow, as factorials would for many runs.
    const auto logTerm = [&](std::int64_t k) {
        const double j = static_cast<double>(k);
        return std::lgamma(n + 1) - std::lgamma(j + 1) - std::lgamma(n - j + 1) + j * logP +
               (n - j) * logQ;
    };
    // The terms rise to the mode and fall after it: summed from the largest.
    double largest = logTerm(hits);
    // Held within hits and runs, this is where the largest summed term lies: for 10 runs at 0.5
    // the mode is 5, but with 8 hits asked for it is 8.
    const std::int64_t mode =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor((n + 1) * p)), hits, runs);
    largest = std::max(largest, logTerm(mode));
    double sum = 0;
    for (std::int64_t k = hits; k <= runs; ++k) {
        // Relative to the largest term, which becomes 1, so the sum does not vanish where the
        // probabilities themselves are tiny. For 2 runs, 1 hit and p = 0.5 the terms 0.5 and 0.25
        // sum to 1.5, times 0.5 is 0.75.
        const double term = logTerm(k) - largest;
        sum += std::exp(term);
        // Past the mode the terms only fall, and one below exp(-40) of the largest is too small to
        // change the sum in a double.
        if (k > mode && term < -40) {
            break;
        }
    }
    // Rounding can carry the sum slightly above 1.
    return std::min(1.0, std::exp(largest) * sum);
}

// Both limits count as inside, as in the search itself. The point needs a value for each setting
// that has limits, in the same order.
bool PrimBoxes::Inside(const std::vector<std::pair<double, double>>& limits,
                       const std::vector<double>& point)
{
    for (std::size_t setting = 0; setting < limits.size(); ++setting) {
        if (point[setting] < limits[setting].first || point[setting] > limits[setting].second) {
            return false;
        }
    }
    return true;
}

} // namespace pelloria
