// SPDX-License-Identifier: MIT
#include "analysis/RoundTicks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace pelloria {

RoundTicks::RoundTicks(double low, double high, int most)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!(high > low) || !std::isfinite(high - low)) {
        low = 0;
        high = 1;
    }
    const int intervals = std::max(1, most - 1);
    const double rough = (high - low) / intervals;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // The smallest round step that keeps the ticks within `most`; rounding the
    // ends outwards can add one interval, so a step is tried against the count.
    for (const double factor : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        Step = factor * power;
        // A tolerance of a millionth of a step keeps an end that is already a
        // multiple (1.0000000000000002) from adding a tick of its own.
        First = static_cast<std::int64_t>(std::floor(low / Step + 1e-6));
        Last = static_cast<std::int64_t>(std::ceil(high / Step - 1e-6));
        if (Last - First <= intervals) {
            break;
        }
    }
    Decimals = std::max(0, -static_cast<int>(std::floor(std::log10(Step) + 1e-9)));
}

std::vector<double> RoundTicks::Values() const
{
    std::vector<double> values;
    for (std::int64_t k = First; k <= Last; ++k) {
        values.push_back(Step * static_cast<double>(k));
    }
    return values;
}

std::string RoundTicks::Label(double value) const
{
    // Through the tick's whole multiple and the step's decimals, so that 3 * 0.1
    // prints as 0.3 and -0 as 0; then without the zeros a step of 0.005 leaves on
    // 0.010.
    const double k = std::round(value / Step);
    const double exact = k == 0 ? 0.0 : k * Step;
    // Room for the largest double written out in full.
    std::array<char, 384> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), exact,
                                       std::chars_format::fixed, Decimals);
    std::string label(text.data(), written.ptr);
    if (label.find('.') != std::string::npos) {
        label.erase(label.find_last_not_of('0') + 1);
        if (label.back() == '.') {
            label.pop_back();
        }
    }
    return label;
}

} // namespace pelloria
