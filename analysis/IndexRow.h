// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One row of the indices: a metric, the method, and a varied setting, a pair of
// them ("a:b", second-order Sobol) or "(seed)". Only the method's indices are
// set; an index left empty is written as an empty cell.
struct IndexRow {
    std::string Metric;
    std::string Method;
    std::string Parameter;
    std::optional<double> S1;
    std::optional<double> S1Conf;
    std::optional<double> ST;
    std::optional<double> STConf;
    std::optional<double> S2;
    std::optional<double> S2Conf;
    std::optional<double> Mu;
    std::optional<double> MuStar;
    std::optional<double> Sigma;
    std::optional<double> MuStarConf;
    std::optional<double> SeedShare;
    // With two or more runs per row: the seed's share's interval, and the
    // settings' indices with the noise of a row's mean over its runs taken out.
    std::optional<double> SeedShareConf;
    std::optional<double> S1Settings;
    std::optional<double> S1SettingsConf;
    std::optional<double> STSettings;
    std::optional<double> STSettingsConf;
    std::optional<double> S2Settings;
    std::optional<double> S2SettingsConf;
    // The mu* that a setting with no effect would show at the seed's noise.
    std::optional<double> MuStarNoise;
    // Partial rank correlation (Latin hypercube and file designs).
    std::optional<double> PRCC;
    std::optional<double> PRCCConf;
};

// The parameter of the seed's row.
inline constexpr std::string_view SEED_PARAMETER = "(seed)";

// The text columns that lead every row of the indices, in this order.
inline constexpr std::string_view METRIC_COLUMN = "metric";
inline constexpr std::string_view METHOD_COLUMN = "method";
inline constexpr std::string_view PARAMETER_COLUMN = "parameter";

// The kinds of row, each with the indices it sets.
enum class IndexGroup { Sobol, Pairs, Morris, Prcc, Seed };

// One index column: its name as --indices, the report and Python write it, the
// field it shows and the kind of row that sets it. A replicated column is
// written only when the rows hold the seed's (two or more runs per row), so
// that the indices of a single-run design keep their columns.
struct IndexColumn {
    std::string_view Name;
    std::optional<double> IndexRow::*Field;
    IndexGroup Group;
    bool Replicated = false;
};

// Every index column, in the order they are written.
inline constexpr std::array<IndexColumn, 21> INDEX_COLUMNS{{
    {"S1", &IndexRow::S1, IndexGroup::Sobol},
    {"S1_conf", &IndexRow::S1Conf, IndexGroup::Sobol},
    {"ST", &IndexRow::ST, IndexGroup::Sobol},
    {"ST_conf", &IndexRow::STConf, IndexGroup::Sobol},
    {"S1_settings", &IndexRow::S1Settings, IndexGroup::Sobol, true},
    {"S1_settings_conf", &IndexRow::S1SettingsConf, IndexGroup::Sobol, true},
    {"ST_settings", &IndexRow::STSettings, IndexGroup::Sobol, true},
    {"ST_settings_conf", &IndexRow::STSettingsConf, IndexGroup::Sobol, true},
    {"S2", &IndexRow::S2, IndexGroup::Pairs},
    {"S2_conf", &IndexRow::S2Conf, IndexGroup::Pairs},
    {"S2_settings", &IndexRow::S2Settings, IndexGroup::Pairs, true},
    {"S2_settings_conf", &IndexRow::S2SettingsConf, IndexGroup::Pairs, true},
    {"mu", &IndexRow::Mu, IndexGroup::Morris},
    {"mu_star", &IndexRow::MuStar, IndexGroup::Morris},
    {"sigma", &IndexRow::Sigma, IndexGroup::Morris},
    {"mu_star_conf", &IndexRow::MuStarConf, IndexGroup::Morris},
    {"mu_star_noise", &IndexRow::MuStarNoise, IndexGroup::Morris, true},
    {"PRCC", &IndexRow::PRCC, IndexGroup::Prcc},
    {"PRCC_conf", &IndexRow::PRCCConf, IndexGroup::Prcc},
    {"seed_share", &IndexRow::SeedShare, IndexGroup::Seed},
    {"seed_share_conf", &IndexRow::SeedShareConf, IndexGroup::Seed, true},
}};

// One index of one setting (or pair) of one metric, estimated again on the
// first eighth, quarter, half and all of the design's base points (or Morris
// trajectories), so that a reader sees whether it has settled.
struct ConvergencePoint {
    std::int64_t Points = 0;
    std::optional<double> Value;
    std::optional<double> Conf;
};
struct IndexConvergence {
    std::string Metric;
    std::string Parameter;
    // An index column's name: S1, ST, S1_settings, ST_settings, mu_star, ...
    std::string Index;
    std::vector<ConvergencePoint> Points;
};

} // namespace pelloria
