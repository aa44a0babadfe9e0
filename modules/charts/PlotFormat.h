// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace pelloria {

enum class PlotFormat { Png, Svg, Pdf };

// The format a file name's ending asks for, in any case: .png, .svg or .pdf.
std::optional<PlotFormat> PlotFormatOf(std::string_view path);

} // namespace pelloria
