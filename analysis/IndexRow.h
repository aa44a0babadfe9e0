// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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
};

// The parameter of the seed's row.
inline constexpr std::string_view SEED_PARAMETER = "(seed)";

// The text columns that lead every row of the indices, in this order.
inline constexpr std::string_view METRIC_COLUMN = "metric";
inline constexpr std::string_view METHOD_COLUMN = "method";
inline constexpr std::string_view PARAMETER_COLUMN = "parameter";

// The kinds of row, each with the indices it sets.
enum class IndexGroup { Sobol, Pairs, Morris, Seed };

// One index column: its name as --indices, the report and Python write it, the
// field it shows and the kind of row that sets it.
struct IndexColumn {
    std::string_view Name;
    std::optional<double> IndexRow::*Field;
    IndexGroup Group;
};

// Every index column, in the order they are written.
inline constexpr std::array<IndexColumn, 11> INDEX_COLUMNS{{
    {"S1", &IndexRow::S1, IndexGroup::Sobol},
    {"S1_conf", &IndexRow::S1Conf, IndexGroup::Sobol},
    {"ST", &IndexRow::ST, IndexGroup::Sobol},
    {"ST_conf", &IndexRow::STConf, IndexGroup::Sobol},
    {"S2", &IndexRow::S2, IndexGroup::Pairs},
    {"S2_conf", &IndexRow::S2Conf, IndexGroup::Pairs},
    {"mu", &IndexRow::Mu, IndexGroup::Morris},
    {"mu_star", &IndexRow::MuStar, IndexGroup::Morris},
    {"sigma", &IndexRow::Sigma, IndexGroup::Morris},
    {"mu_star_conf", &IndexRow::MuStarConf, IndexGroup::Morris},
    {"seed_share", &IndexRow::SeedShare, IndexGroup::Seed},
}};

} // namespace pelloria
