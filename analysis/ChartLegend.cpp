// SPDX-License-Identifier: MIT
#include "analysis/ChartLegend.h"

namespace pelloria {

namespace {

// Lays a legend's entries out in rows and draws them, with Height and Draw both walking the
// entries through Lay, one with a callback that does nothing and one with a callback that draws,
// so that a chart which sets Height aside for the same entries, left and width has room for the
// rows that Draw fills.
constexpr double ROW = 18;
constexpr double SAMPLE = 22;
constexpr double SPACE = 14;

// Where each entry starts, and the rows they take.
template <typename Place>
int Lay(const std::vector<ChartLegend::Entry>& entries, double left, double width, Place place)
{
    double x = left;
    int row = 0;
    for (const ChartLegend::Entry& entry : entries) {
        const double wide = SAMPLE + 4 + SvgCanvas::TextWidth(entry.Label);
        // An entry at the start of a row stays there even when it is wider than the row: wrapping
        // it would only leave an empty row above.
        if (x > left && x + wide > left + width) {
            x = left;
            ++row;
        }
        place(entry, x, row);
        x += wide + SPACE;
    }
    return entries.empty() ? 0 : row + 1;
}

} // namespace

double ChartLegend::Height(const std::vector<Entry>& entries, double left, double width)
{
    return ROW * Lay(entries, left, width, [](const Entry&, double, int) {});
}

void ChartLegend::Draw(SvgCanvas& canvas, const std::vector<Entry>& entries, double left,
                       double top, double width)
{
    Lay(entries, left, width, [&](const Entry& entry, double x, int row) {
        const double middle = top + ROW * row + ROW / 2;
        if (entry.Drawn == Sample::Box) {
            canvas.Rect(x + 4, middle - 5, SAMPLE - 8, 10, entry.Type);
        } else {
            canvas.Line(x, middle, x + SAMPLE, middle, entry.Type);
        }
        canvas.Text(x + SAMPLE + 4, middle + 4, entry.Label);
    });
}

} // namespace pelloria
