// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelloria {

// Horizontal bars as SVG: one band per name, the name whole in a column on the
// left, one bar per kind in each band, and a whisker only on a bar that has an
// interval. The axis is ticked at round numbers with 0 among them.
class BarChart {
public:
    // What one bar in every band shows: its legend's text and its style's class.
    struct Kind {
        std::string Label;
        std::string Type;
    };
    // An estimate and, when it has one, its interval's half-width.
    struct Bar {
        double Value = 0;
        std::optional<double> Conf;
    };
    // A name and its bars, one per kind (none where the kind has no value).
    struct Band {
        std::string Name;
        std::vector<std::optional<Bar>> Bars;
    };

    // `chartType` is the picture's class and `label` its accessible name. Without
    // `range` the axis spans the bars, their whiskers and 0; a range given
    // (PRCC's -1..1) holds, and whiskers stop at its ends.
    static std::string Svg(std::string_view chartType, std::string_view label,
                           const std::vector<Kind>& kinds, const std::vector<Band>& bands,
                           std::optional<std::pair<double, double>> range = std::nullopt);
};

} // namespace pelloria
