// SPDX-License-Identifier: MIT
#include "analysis/ExperimentReport.h"

#include "analysis/IndexCharts.h"
#include "options/ReplayOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace pelloria {

namespace {

// Sorts a table by the column whose head is clicked, numbers as numbers; a second
// click reverses. Our own few lines, so the page needs nothing from elsewhere.
constexpr std::string_view SORT_SCRIPT = R"(<script>
for (const table of document.querySelectorAll('table.sortable')) {
  table.querySelectorAll('th').forEach((head, column) => {
    head.addEventListener('click', () => {
      const body = table.tBodies[0];
      const up = head.dataset.order !== 'up';
      table.querySelectorAll('th').forEach((other) => delete other.dataset.order);
      head.dataset.order = up ? 'up' : 'down';
      const key = (row) => row.cells[column].dataset.value ?? row.cells[column].textContent;
      const rows = Array.from(body.rows);
      rows.sort((a, b) => {
        const x = key(a), y = key(b);
        const nx = x === '' ? NaN : Number(x), ny = y === '' ? NaN : Number(y);
        const order = !isNaN(nx) && !isNaN(ny) ? nx - ny : x.localeCompare(y);
        return up ? order : -order;
      });
      body.append(...rows);
    });
  });
}
</script>
)";

constexpr std::string_view STYLE = R"(<style>
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1100px; }
code { background: #f3f3f3; padding: 0.1em 0.3em; word-break: break-all; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }
th { background: #eee; }
table.sortable th { cursor: pointer; }
table.sortable th[data-order=up]::after { content: " \25B2"; }
table.sortable th[data-order=down]::after { content: " \25BC"; }
td.text, th.text { text-align: left; }
section.metric { border-top: 2px solid #ddd; margin-top: 2em; }
svg { max-width: 100%; height: auto; }
</style>
)";

std::string Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A number for reading: at most four significant digits.
std::string Short(double value)
{
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 4);
    return {text.data(), written.ptr};
}

// A number to sort by: the shortest text that reads back as the same value.
std::string Exact(double value)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), written.ptr};
}

std::string Cell(const std::optional<double>& value)
{
    if (!value) {
        return "<td></td>";
    }
    return "<td data-value=\"" + Exact(*value) + "\">" + Short(*value) + "</td>";
}

// The inline SVG of a chart, without the XML prologue a file of its own carries.
std::string InlineSvg(const std::string& svg)
{
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? std::string() : svg.substr(start) + '\n';
}

// What replays a run: its clock start, the row's values and the fixed settings,
// as fast as possible to its last step.
ReplayOptions ReplayOf(const ReportInput& input, std::size_t run)
{
    const std::size_t row = run / static_cast<std::size_t>(input.Runs);
    ReplayOptions replay{.ClockStart = input.ClockStarts[run],
                         .Frame = input.Frame,
                         .StopAt = input.Steps,
                         .Fast = true};
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        replay.Settings.emplace_back(input.Ranges[i].Name, input.RowValues[row][i]);
    }
    for (const auto& fixed : input.FixedSettings) {
        replay.Settings.push_back(fixed);
    }
    return replay;
}

void Check(const ReportInput& input)
{
    if (input.Runs < 1) {
        throw std::invalid_argument("a report needs at least one run per row");
    }
    const std::size_t runs = input.RowValues.size() * static_cast<std::size_t>(input.Runs);
    if (input.ClockStarts.size() != runs) {
        throw std::invalid_argument("the report has " + std::to_string(input.ClockStarts.size()) +
                                    " clock starts for " + std::to_string(runs) + " runs");
    }
    for (const MetricColumn& metric : input.Metrics) {
        if (metric.Values.size() != runs) {
            throw std::invalid_argument("the report has " + std::to_string(metric.Values.size()) +
                                        " values of " + metric.Name + " for " +
                                        std::to_string(runs) + " runs");
        }
    }
    for (const std::vector<std::int32_t>& values : input.RowValues) {
        if (values.size() != input.Ranges.size()) {
            throw std::invalid_argument("a report row's values do not match its settings");
        }
    }
}

std::string DesignSection(const ReportInput& input)
{
    const auto runs = input.RowValues.size() * static_cast<std::size_t>(input.Runs);
    std::string out = "<section id=\"design\">\n<h2>Design</h2>\n<p>Method: <strong>" +
                      Escape(input.Method) + "</strong> \u00b7 " +
                      std::to_string(input.RowValues.size()) + " rows \u00b7 " +
                      std::to_string(input.Runs) + (input.Runs == 1 ? " run" : " runs") +
                      " of each \u00b7 " + std::to_string(runs) + " runs";
    if (input.Steps > 0) {
        out += " of " + std::to_string(input.Steps) + " steps";
    }
    out += "</p>\n<table>\n<thead><tr><th class=\"text\">setting</th><th>from</th><th>to</th>"
           "</tr></thead>\n<tbody>\n";
    for (const VariedSetting& setting : input.Ranges) {
        out += "<tr><td class=\"text\">" + Escape(setting.Name) + "</td><td>" +
               std::to_string(setting.Lo) + "</td><td>" + std::to_string(setting.Hi) +
               "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    for (const auto& [name, value] : input.FixedSettings) {
        out += "<p>Fixed: " + Escape(name) + " = " + std::to_string(value) + "</p>\n";
    }
    return out + "</section>\n";
}

// The rows of one metric but its seed's: the columns of the kinds of row there are.
std::string IndexTable(const std::vector<IndexRow>& rows)
{
    std::vector<IndexColumn> used;
    for (const IndexColumn& column : INDEX_COLUMNS) {
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const IndexRow& row) { return GroupOf(row) == column.Group; })) {
            used.push_back(column);
        }
    }
    std::string out = "<table class=\"sortable indices\">\n<thead><tr><th class=\"text\">" +
                      std::string(PARAMETER_COLUMN) + "</th>";
    for (const IndexColumn& column : used) {
        out.append("<th>").append(column.Name).append("</th>");
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const IndexRow& row : rows) {
        out += "<tr><td class=\"text\">" + Escape(row.Parameter) + "</td>";
        for (const IndexColumn& column : used) {
            out += Cell(row.*column.Field);
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string ExtremesTable(const ReportInput& input, const MetricColumn& metric)
{
    if (metric.Values.empty()) {
        return {};
    }
    std::size_t lowest = 0;
    std::size_t highest = 0;
    for (std::size_t run = 1; run < metric.Values.size(); ++run) {
        lowest = metric.Values[run] < metric.Values[lowest] ? run : lowest;
        highest = metric.Values[run] > metric.Values[highest] ? run : highest;
    }
    std::string out = "<table class=\"extremes\">\n<thead><tr><th class=\"text\"></th>"
                      "<th>value</th><th>row</th><th>replicate</th>";
    for (const VariedSetting& setting : input.Ranges) {
        out += "<th>" + Escape(setting.Name) + "</th>";
    }
    out += "<th class=\"text\">replay in the window</th><th class=\"text\">page parameters</th>"
           "</tr></thead>\n<tbody>\n";
    const auto replicates = static_cast<std::size_t>(input.Runs);
    for (const auto& [label, run] : {std::pair{"lowest", lowest}, std::pair{"highest", highest}}) {
        out += std::string("<tr><td class=\"text\">") + label + "</td><td>" +
               Short(metric.Values[run]) + "</td><td>" + std::to_string(run / replicates) +
               "</td><td>" + std::to_string(run % replicates) + "</td>";
        for (const std::int32_t value : input.RowValues[run / replicates]) {
            out += "<td>" + std::to_string(value) + "</td>";
        }
        const ReplayOptions replay = ReplayOf(input, run);
        out += "<td class=\"text\"><code>" + Escape(replay.WindowCommand()) +
               "</code></td><td class=\"text\"><code>?" + Escape(replay.PageQuery()) +
               "</code></td></tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

std::string MetricSection(const ReportInput& input, const MetricColumn& metric, IndexCharts& charts)
{
    std::vector<IndexRow> indices;
    std::optional<double> seedShare;
    bool seedRow = false;
    bool sobol = false;
    bool anyValue = false;
    for (const IndexRow& row : input.Indices) {
        if (row.Metric != metric.Name) {
            continue;
        }
        if (row.Parameter == SEED_PARAMETER) {
            seedRow = true;
            seedShare = row.SeedShare;
            continue;
        }
        sobol = sobol || row.Method == MethodName(DesignMethod::Sobol);
        anyValue = anyValue || row.S1 || row.ST || row.S2 || row.MuStar;
        indices.push_back(row);
    }
    std::string out = "<section class=\"metric\" id=\"metric-" + Escape(metric.Name) + "\">\n<h2>" +
                      Escape(metric.Name) + "</h2>\n";
    if (!indices.empty()) {
        if (anyValue) {
            out += InlineSvg(sobol ? charts.SobolBars(metric.Name, indices)
                                   : charts.MorrisPlot(metric.Name, indices));
        } else {
            out += "<p>Its row means are the same over the whole design: it has no indices.</p>\n";
        }
        out += IndexTable(indices);
    }
    if (seedRow) {
        out += "<p class=\"seed\">Seed share: " +
               (seedShare ? Short(*seedShare) : std::string("none (the same in every run)")) +
               "</p>\n";
    }
    out += "<h3>The runs of the lowest and highest value</h3>\n";
    return out + ExtremesTable(input, metric) + "</section>\n";
}

} // namespace

std::string ReportHtml(const ReportInput& input, IndexCharts& charts)
{
    Check(input);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      // Nothing outside the file may load, whatever the browser.
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src "
                      "data:\">\n<title>Pelloria experiment report</title>\n";
    out += STYLE;
    out += "</head>\n<body>\n<h1>Pelloria experiment report</h1>\n<section id=\"run\">\n"
           "<p>Command line: <code>" +
           Escape(input.CommandLine) + "</code></p>\n<p>Version: " + Escape(input.Version) +
           "</p>\n</section>\n";
    out += DesignSection(input);
    if (!input.SummaryChartSvg.empty()) {
        out += "<section id=\"summary\">\n<h2>Summary</h2>\n" + InlineSvg(input.SummaryChartSvg) +
               "</section>\n";
    }
    std::vector<IndexRow> seedRows;
    for (const IndexRow& row : input.Indices) {
        if (row.Parameter == SEED_PARAMETER && row.SeedShare) {
            seedRows.push_back(row);
        }
    }
    if (!seedRows.empty()) {
        out += "<section id=\"seed\">\n<h2>The seed's share</h2>\n<p>The mean variance between "
               "the runs of a row over the variance of all runs: how much of what is seen is "
               "only the seed.</p>\n" +
               InlineSvg(charts.SeedShareBars(seedRows)) + "</section>\n";
    }
    for (const MetricColumn& metric : input.Metrics) {
        out += MetricSection(input, metric, charts);
    }
    out += SORT_SCRIPT;
    return out + "</body>\n</html>\n";
}

} // namespace pelloria
