// SPDX-License-Identifier: MIT
#pragma once

#include "run/RunConfig.h"
#include "sweep/SweepCall.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// The keyword arguments of a call from Python, read straight into the values a run
// needs and checked against the rows of the runner's option and setting tables.
// A mistake raises ValueError naming the argument as the caller wrote it
// ("pbowl_limit=9999 is out of range; ..."); a value of the wrong type raises
// TypeError.
class KeywordArguments {
public:
    // An int (or anything with __index__, but not a bool); TypeError naming
    // `keyword` for anything else. Beyond 64 bits: std::nullopt and `text` set.
    static std::optional<std::int64_t> WholeNumber(pybind11::handle value,
                                                   const std::string& keyword, std::string& text);
    // True or False (numpy's bool too); TypeError naming `keyword` for anything
    // else, an int as well.
    static bool Flag(pybind11::handle value, const std::string& keyword);
    // `keyword=value` in the range of the runner's `option` row; its default when
    // None, or nothing for a row without one.
    static std::optional<std::int64_t> Number(std::string_view option, pybind11::handle value,
                                              const std::string& keyword);
    // The same with the range given.
    static std::int64_t Number(pybind11::handle value, const std::string& keyword, std::int64_t min,
                               std::int64_t max);
    // The worker threads of `jobs`, as --jobs takes them; one for each core for None.
    static std::int64_t Jobs(pybind11::handle jobs);
    // The value of a word of the runner's choice `option`, given as `keyword`;
    // nothing for None.
    static std::optional<std::int32_t> Choice(std::string_view option, pybind11::handle value,
                                              const std::string& keyword);
    // An arena size's name; nothing for None.
    static std::optional<std::int32_t> Frame(pybind11::handle value)
    {
        return Choice("--frame", value, "frame");
    }
    // The summary's metrics as --metrics names them, in a str (names separated by
    // commas, or 'all') or an iterable of str; none, the summary's default, for None.
    static std::vector<RunMetric> Metrics(pybind11::handle value);
    // stop_when, metrics_from and metrics, as --stop-when, --metrics-from and
    // --metrics, into `config`; each None leaves its default.
    static void Measure(RunConfig& config, pybind11::handle stopWhen, pybind11::handle metricsFrom,
                        pybind11::handle metrics);
    // A graph scale, 100, 300 or 600; nothing for None.
    static std::optional<std::int32_t> GraphScale(pybind11::handle value);
    // Each setting by name, with underscores or as the runner names it.
    static std::vector<SettingValue> Settings(const pybind11::dict& settings);
    // The run that clock_start, frame, seeding and the settings describe, for
    // `steps` steps; without a clock start it starts now. A setting that the
    // seeding ignores is refused.
    static RunConfig Start(pybind11::handle clockStart, pybind11::handle frame,
                           pybind11::handle seeding, const pybind11::dict& settings,
                           std::int64_t steps);
    // The swept or varied `setting` (`where`) under the seeding of `base`.
    static void RefuseIgnored(const SettingSpec& setting, const RunConfig& base,
                              const std::string& where);

    // Each swept setting and its values, in the dict's order. Each value is
    // checked as it is taken, and the taking stops at the first refused, so no
    // iterable is read further than that. `replicates` runs of each combination
    // must stay within the limit of runs.
    static std::vector<SweepAxis> Axes(const pybind11::dict& axes, std::int64_t replicates,
                                       const std::vector<SettingValue>& settings);
    // Each varied setting and its (lo, hi), in the dict's order.
    static std::vector<VariedSetting> Vary(const pybind11::dict& vary,
                                           const std::vector<SettingValue>& settings);

    // A value of the setting: an int in its range and a multiple of its step.
    // TypeError naming `keyword` for another type; ValueError starting with `named`.
    static std::int32_t SettingNumber(const SettingSpec& spec, pybind11::handle value,
                                      const std::string& keyword, const std::string& named);
    // The setting a keyword or dict key names; ValueError for none.
    static const SettingSpec& Setting(pybind11::handle key, const std::string& where);
    // A str's text; ValueError for one holding a NUL, TypeError for another type.
    static std::string Text(pybind11::handle value, const std::string& keyword);
};

} // namespace pelloria
