// SPDX-License-Identifier: MIT
#include "analysis/WideIntervals.h"
#include "base/NumberText.h"

#include "analysis/ExperimentReport.h"
#include "analysis/IndexFields.h"
#include "design/DesignRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace pelloria {

namespace {

// The intervals a reader judges the indices by.
constexpr std::array<IndexField, 6> JUDGED{&IndexRow::S1Conf,         &IndexRow::STConf,
                                           &IndexRow::S1SettingsConf, &IndexRow::STSettingsConf,
                                           &IndexRow::MuStarConf,     &IndexRow::SeedShareConf};

// Beyond this many points no study is run; a wider interval does not narrow at
// any practical N.
constexpr double MOST_POINTS = 1e9;

std::string Short(double value)
{
    return NumberText::Significant(value, 3);
}

} // namespace

// Both arguments are kept as references, so they must outlive this object.
WideIntervals::WideIntervals(const ReportInput& input, const std::vector<IndexRow>& rows)
    : Input(input), Rows(rows)
{
    double largest = 0;
    for (const IndexRow& row : rows) {
        largest = std::max(largest, row.MuStar.value_or(0.0));
    }
    // Rows with no MuStar, or none above zero, leave the scale at 1, so that Scaled does not
    // divide by zero.
    MuStarScale = largest > 0 ? largest : 1;
}

// Gives no value for a field outside JUDGED or one the row lacks, which Wide then takes as not
// wide. With a MuStarScale of 50, a MuStarConf of 4 becomes 0.08, within the limit.
std::optional<double> WideIntervals::Scaled(const IndexRow& row, IndexField field) const
{
    if (std::find(JUDGED.begin(), JUDGED.end(), field) == JUDGED.end() || !(row.*field)) {
        return std::nullopt;
    }
    return *(row.*field) / (field == &IndexRow::MuStarConf ? MuStarScale : 1.0);
}

bool WideIntervals::Wide(const IndexRow& row, IndexField field) const
{
    const std::optional<double> scaled = Scaled(row, field);
    // The negated <= makes a NaN interval count as wide; a plain > would be false for it.
    return scaled && !(*scaled <= LIMIT);
}

std::string WideIntervals::Note() const
{
    std::string listed;
    double widest = 0;
    for (const IndexField field : JUDGED) {
        std::size_t count = 0;
        double most = 0;
        for (const IndexRow& row : Rows) {
            if (Wide(row, field)) {
                ++count;
                // An interval that is not a number is the widest of all.
                const double scaled = *Scaled(row, field);
                // std::max alone would drop a NaN given as its second argument; the tests keep
                // `most` NaN for the remaining rows once one is met.
                most = std::isnan(most) || std::isnan(scaled) ? NAN : std::max(most, scaled);
            }
        }
        if (count == 0) {
            continue;
        }
        // Infinity stands for NaN here because it stays the largest through the later fields and
        // makes `needed` non-finite, which leads to the answer that no practical N would do.
        widest = std::isnan(most) ? INFINITY : std::max(widest, most);
        listed += listed.empty() ? "" : ", ";
        listed += std::string(ColumnName(field)) + " up to " + Short(most) +
                  (field == &IndexRow::MuStarConf ? " of the largest \u03bc*" : "") + " (" +
                  std::to_string(count) + (count == 1 ? " row)" : " rows)");
    }
    if (listed.empty()) {
        return {};
    }
    std::string out = "Marked intervals are wider than " + Short(LIMIT) + ": " + listed + ". ";
    // What N is: a generated design's --samples, a grid's --runs, a file's rows.
    const std::optional<DesignMethod> method = GeneratedMethod(Input.Method);
    const bool samples = method && Input.Samples > 0;
    const bool grid = !Input.SweptValues.empty();
    // The suggestion below tests the same flags in the same order, so the count shown as now and
    // the option named belong together.
    const std::int64_t now = samples ? Input.Samples
                             : grid  ? Input.Runs
                                     : static_cast<std::int64_t>(Input.RowValues.size());
    // A width falling as 1/√N needs N to grow with the square of the ratio: 0.2 against a limit of
    // 0.1 at N = 1000 needs 4000.
    const double needed = std::ceil(static_cast<double>(now) * std::pow(widest / LIMIT, 2));
    // This must come before the cast below, which is undefined for a double outside the 64-bit
    // range.
    if (!std::isfinite(needed) || needed > MOST_POINTS) {
        return out + "No practical N would narrow the widest to " + Short(LIMIT) + ".";
    }
    const auto wanted = static_cast<std::int64_t>(needed);
    const std::string suggested =
        samples ? "--samples " + std::to_string(DesignRules::SamplesAtLeast(*method, wanted))
        : grid  ? "--runs " + std::to_string(wanted)
                : "a design of " + std::to_string(wanted) + " rows";
    return out + "Intervals narrow as 1/\u221aN: " + suggested + " (now " + std::to_string(now) +
           ") would bring the widest to about " + Short(LIMIT) + ".";
}

} // namespace pelloria
