// SPDX-License-Identifier: MIT
#include "modules/charts/PlotFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace pelloria {

// Compares the last four characters, lower-cased, with the known endings: chart.PNG gives Png,
// while chart.jpeg gives no format.
std::optional<PlotFormat> PlotFormatOf(std::string_view path)
{
    static constexpr std::array<std::pair<std::string_view, PlotFormat>, 3> Endings{{
        {".png", PlotFormat::Png},
        {".svg", PlotFormat::Svg},
        {".pdf", PlotFormat::Pdf},
    }};
    // For a shorter path the unsigned subtraction below would wrap round and substr would throw.
    if (path.size() < 4) {
        return std::nullopt;
    }
    std::string ending(path.substr(path.size() - 4));
    // Going through unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [text, format] : Endings) {
        if (ending == text) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace pelloria
