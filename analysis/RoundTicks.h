// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria {

// An axis's ticks at whole multiples of one round step (1, 2 or 5 times a power
// of ten) over a range widened to hold 0 and both ends, so that a bar's length
// reads from 0 and no label comes out as a rounding remainder (5.55e-17).
class RoundTicks {
public:
    // About `most` ticks at most over low..high and 0; an empty range spans 0..1.
    RoundTicks(double low, double high, int most = 6);

    double Low() const { return Step * static_cast<double>(First); }
    double High() const { return Step * static_cast<double>(Last); }
    // Every tick's value, 0 among them, lowest first.
    std::vector<double> Values() const;
    // A tick's text with the step's decimals and no more: "0", "0.25", "-1".
    std::string Label(double value) const;

private:
    double Step = 1;
    std::int64_t First = 0;
    std::int64_t Last = 1;
    int Decimals = 0;
};

} // namespace pelloria
