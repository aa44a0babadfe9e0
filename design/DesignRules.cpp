// SPDX-License-Identifier: MIT
#include "design/DesignRules.h"

#include "base/CliError.h"
#include "base/Joined.h"
#include "design/SaltelliSample.h"
#include "options/OptionValues.h"

#include <algorithm>

namespace pelloria {

namespace {

bool Has(std::span<const std::string_view> given, std::string_view option)
{
    return std::find(given.begin(), given.end(), option) != given.end();
}

std::string MethodWritten(DesignMethod method, const ArgumentSpelling& spelling)
{
    return spelling.Written("--design", MethodName(method));
}

std::string Limit()
{
    return std::to_string(OptionValues::MAX_RUNS);
}

} // namespace

// The bounds arrive as 64-bit numbers and are narrowed at the end without a further check, so they
// must already fit 32 bits.
VariedSetting DesignRules::Varied(const SettingSpec& setting, std::int64_t lo, std::int64_t hi,
                                  const std::string& where, const std::string& text,
                                  const ArgumentSpelling& spelling)
{
    if (lo >= hi) {
        throw CliError(Joined({where, ": ", spelling.Word("LO"), " must be less than ",
                               spelling.Word("HI"), " in ", text}));
    }
    // Counts the multiples within the bounds: the low end is rounded up and the high end down. For
    // a multiple of 5, 3..12 gives 2 - 1 + 1 = 2 (5 and 10) and passes, while 3..9 gives 1 and is
    // refused. Integer division rounds toward zero, so the count relies on bounds that are not
    // negative.
    const std::int64_t multiples =
        hi / setting.Multiple - (lo + setting.Multiple - 1) / setting.Multiple + 1;
    if (multiples < 2) {
        throw CliError(Joined({spelling.Value(where, text),
                               " holds fewer than two values; it accepts ", setting.Describe()}));
    }
    return {std::string(setting.Name), static_cast<std::int32_t>(lo),
            static_cast<std::int32_t>(hi)};
}

// The empty list is tested first, so that Sobol and Morris report a missing option rather than too
// few settings.
void DesignRules::CheckVaried(const DesignSpec& spec, const ArgumentSpelling& spelling)
{
    const std::string design = spelling.Given("--design", MethodName(spec.Method));
    if (spec.Vary.empty()) {
        throw CliError(Joined({design, " needs at least one ", spelling.Form("--vary")}));
    }
    if ((spec.Method == DesignMethod::Sobol || spec.Method == DesignMethod::Morris) &&
        spec.Vary.size() < 2) {
        throw CliError(
            Joined({MethodWritten(spec.Method, spelling), " needs at least two ",
                    spelling.Name("--vary"), " settings; one alone has no indices to compare"}));
    }
}

// `given` lists the options actually written. The spec alone cannot show that, since its fields
// have defaults: Levels is 4 whether or not --levels was used.
void DesignRules::CheckOptions(const DesignSpec& spec, std::span<const std::string_view> given,
                               const ArgumentSpelling& spelling)
{
    const bool sobol = spec.Method == DesignMethod::Sobol;
    const bool morris = spec.Method == DesignMethod::Morris;
    // This must come first: Samples defaults to 0, which would otherwise reach the checks below
    // and be reported as a bad value.
    if (!Has(given, "--samples")) {
        throw CliError(Joined({spelling.Given("--design", MethodName(spec.Method)), " needs ",
                               spelling.Form("--samples")}));
    }
    // Only Sobol can fail here, as other methods get their number back unchanged. 6 is rounded up
    // to 8 and refused; 8 stays 8 and passes.
    if (SamplesAtLeast(spec.Method, spec.Samples) != spec.Samples) {
        throw CliError(
            Joined({spelling.Value(spelling.Name("--samples"), std::to_string(spec.Samples)),
                    " is not a power of two, which ", MethodWritten(DesignMethod::Sobol, spelling),
                    " needs"}));
    }
    // The indices' intervals come from the spread between base points or
    // trajectories; one has none, and its intervals would look certain whatever
    // its indices.
    if ((sobol || morris) && spec.Samples < 2) {
        throw CliError(Joined(
            {spelling.Value(spelling.Name("--samples"), std::to_string(spec.Samples)), " gives ",
             MethodWritten(spec.Method, spelling), " one ", sobol ? "base point" : "trajectory",
             "; its indices need two at least, as their intervals come from the spread "
             "between them"}));
    }
    const std::string levels = std::to_string(spec.Levels);
    if (Has(given, "--levels") && !morris) {
        throw CliError(Joined({spelling.Given("--levels", levels), " needs ",
                               MethodWritten(DesignMethod::Morris, spelling)}));
    }
    if (morris && spec.Levels % 2 != 0) {
        throw CliError(
            Joined({spelling.Value(spelling.Name("--levels"), levels), " is odd; ",
                    MethodName(DesignMethod::Morris), " needs an even number of levels"}));
    }
    if (Has(given, "--second-order") && !sobol) {
        throw CliError(Joined({spelling.Given("--second-order", ""), " needs ",
                               MethodWritten(DesignMethod::Sobol, spelling)}));
    }
}

// Gives the smallest power of two that is not below `wanted`: for 5 it doubles through 1, 2 and 4
// to 8. Numbers below 1 come back as they are, which leaves refusing them to the caller. `wanted`
// may be 2^62 at most, beyond which the doubling would overflow.
std::int64_t DesignRules::SamplesAtLeast(DesignMethod method, std::int64_t wanted)
{
    if (method != DesignMethod::Sobol || wanted < 1) {
        return wanted;
    }
    std::int64_t samples = 1;
    while (samples < wanted) {
        samples *= 2;
    }
    return samples;
}

std::int64_t DesignRules::Rows(const DesignSpec& spec)
{
    const auto k = static_cast<std::int64_t>(spec.Vary.size());
    switch (spec.Method) {
    case DesignMethod::Sobol:
        return spec.Samples * static_cast<std::int64_t>(
                                  SaltelliSample::RowsPerPoint(spec.Vary.size(), spec.SecondOrder));
    case DesignMethod::Morris:
        // A trajectory has its starting point and one more row for each setting: 10 trajectories
        // over 3 settings make 40 rows.
        return spec.Samples * (k + 1);
    case DesignMethod::Lhs:
    case DesignMethod::File:
        break;
    }
    return spec.Samples;
}

void DesignRules::CheckRuns(std::int64_t rows, std::int64_t replicates,
                            const ArgumentSpelling& spelling)
{
    // Dividing the limit avoids a product of rows and replicates that could overflow. Rounding
    // down keeps it exact: were the limit 1000, 3 replicates would allow 333 rows (999 runs) and
    // refuse 334 (1002). `replicates` must be at least 1.
    if (rows > OptionValues::MAX_RUNS / replicates) {
        throw CliError(
            Joined({spelling.Call("--design"), ": the design has more than ", Limit(), " runs"}));
    }
}

void DesignRules::CheckGrid(std::int64_t runs, const ArgumentSpelling& spelling)
{
    // `runs` is compared as a finished total, so the caller must have formed it without overflow.
    // A grid of exactly the limit is accepted.
    if (runs > OptionValues::MAX_RUNS) {
        throw CliError(
            Joined({spelling.Call("--sweep"), ": the grid has more than ", Limit(), " runs"}));
    }
}

} // namespace pelloria
