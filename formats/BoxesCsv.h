// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// One line of --boxes: a setting a box restricts, its limits (both inside) and
// quasi-p-value, and the box's own coverage, density and mass over the prior
// ranges and the seed's share of the outcome inside it (empty with one run a row,
// or where the outcome is the same in every run inside).
struct BoxLimitRow {
    std::int64_t Box = 1;
    std::string Setting;
    std::int32_t Lo = 0;
    std::int32_t Hi = 0;
    double QuasiP = 1;
    double Coverage = 0;
    double Density = 0;
    double Mass = 0;
    std::optional<double> SeedShare;

    friend bool operator==(const BoxLimitRow&, const BoxLimitRow&) = default;
};

// The boxes --find writes, writer beside reader; its columns' one spelling. Shares
// are written as the shortest text that reads back as the same double.
class BoxesCsv {
public:
    static constexpr std::string_view BOX = "box";
    static constexpr std::string_view SETTING = "setting";
    static constexpr std::string_view LO = "lo";
    static constexpr std::string_view HI = "hi";
    static constexpr std::string_view QUASI_P = "qp";
    static constexpr std::string_view COVERAGE = "coverage";
    static constexpr std::string_view DENSITY = "density";
    static constexpr std::string_view MASS = "mass";
    static constexpr std::string_view SEED_SHARE = "seed_share";

    static std::string Text(const std::vector<BoxLimitRow>& rows);
    // Throws CliError naming `option` for text that Text did not write.
    static std::vector<BoxLimitRow> Read(const std::string& text, const std::string& option);
};

} // namespace pelloria
