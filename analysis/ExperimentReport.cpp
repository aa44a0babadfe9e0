// SPDX-License-Identifier: MIT
#include "analysis/ExperimentReport.h"
#include "base/NumberText.h"

#include "analysis/CommandCode.h"
#include "analysis/HtmlText.h"
#include "analysis/IndexFields.h"
#include "analysis/SvgCanvas.h"
#include "analysis/SvgIndexCharts.h"
#include "analysis/WideIntervals.h"
#include "options/ReplayOptions.h"
#include "options/SettingsHelp.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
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

// Code wraps between its words only (CommandCode keeps each word whole); a word
// too long for any line breaks where it must.
constexpr std::string_view STYLE =
    R"(body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1100px; }
code { background: #f3f3f3; padding: 0.1em 0.3em; overflow-wrap: anywhere; }
code span { white-space: nowrap; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }
th { background: #eee; }
table.sortable th { cursor: pointer; }
table.sortable th[data-order=up]::after { content: " \25B2"; }
table.sortable th[data-order=down]::after { content: " \25BC"; }
td.text, th.text { text-align: left; }
th, table.indices td.text { white-space: nowrap; }
.wide { background: #fde3c4; }
section.metric { border-top: 2px solid #ddd; margin-top: 2em; }
figure { margin: 0.5em 0 1em; }
figcaption { font-weight: bold; }
svg { max-width: 100%; height: auto; }
dt { font-weight: bold; margin-top: 0.4em; }
dd { margin-left: 1.5em; }
)";

// A number for reading: at most four significant digits.
std::string Short(double value)
{
    return NumberText::Significant(value, 4);
}

// A number to sort by: the shortest text that reads back as the same value.
std::string Exact(double value)
{
    return NumberText::Shortest(value);
}

// The cell shows the short text but carries the exact value in data-value, which the sort script
// reads before the text: 0.12346 and 0.12351 both read 0.1235 and still sort apart. A missing
// value gives an empty cell, which the script compares as text and not as 0.
std::string Cell(const std::optional<double>& value, bool wide = false)
{
    if (!value) {
        return "<td></td>";
    }
    return std::string(wide ? "<td class=\"wide\" " : "<td ") + "data-value=\"" + Exact(*value) +
           "\">" + Short(*value) + "</td>";
}

std::string Figure(std::string_view caption, const std::string& svg)
{
    // No chart, no figure: callers may pass on whatever a chart function returns without leaving a
    // caption over nothing. The caption itself goes in as HTML, unescaped, so it has to be fixed
    // text like that of the callers.
    if (svg.empty()) {
        return {};
    }
    return "<figure><figcaption>" + std::string(caption) + "</figcaption>\n" +
           SvgCanvas::Inline(svg) + "</figure>\n";
}

// What replays a run: its clock start, the row's values and the fixed settings,
// as fast as possible to its last step.
ReplayOptions ReplayOf(const ReportInput& input, std::size_t run)
{
    // Runs are numbered row by row, the replicates of a row next to each other: with 3 runs per
    // row, run 7 belongs to row 2. Clock starts and steps are looked up by run, the settings'
    // values by row.
    const std::size_t row = run / static_cast<std::size_t>(input.Runs);
    // RunSteps, when given, holds a last step for each run; when it is empty, all runs stop at
    // Steps.
    ReplayOptions replay{.ClockStart = input.ClockStarts[run],
                         .Frame = input.Frame,
                         .Seeding = input.Seeding,
                         .StopAt = input.RunSteps.empty() ? input.Steps : input.RunSteps[run],
                         .Fast = true};
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        replay.Settings.emplace_back(input.Ranges[i].Name, input.RowValues[row][i]);
    }
    for (const auto& fixed : input.FixedSettings) {
        replay.Settings.push_back(fixed);
    }
    return replay;
}

// Tests that the input's lists fit together, and throws before any of the page is written. The
// sections below index these lists by run, row and setting without testing again, so a new list
// indexed that way needs its check here.
void Check(const ReportInput& input)
{
    // First of all, as the number of runs is used as a divisor later, and a negative one would
    // turn into a huge count when cast to an unsigned type.
    if (input.Runs < 1) {
        throw std::invalid_argument("a report needs at least one run per row");
    }
    const std::size_t runs = input.RowValues.size() * static_cast<std::size_t>(input.Runs);
    if (input.ClockStarts.size() != runs) {
        throw std::invalid_argument("the report has " + std::to_string(input.ClockStarts.size()) +
                                    " clock starts for " + std::to_string(runs) + " runs");
    }
    // Empty is allowed and means that no run has a step count of its own.
    if (!input.RunSteps.empty() && input.RunSteps.size() != runs) {
        throw std::invalid_argument("the report has " + std::to_string(input.RunSteps.size()) +
                                    " runs' steps for " + std::to_string(runs) + " runs");
    }
    // One value for each run, also for a run that has none: that one holds NaN, which keeps the
    // others at their run's index.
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
    // Empty means the design is no grid. Otherwise there is one list per setting, which
    // DesignSection reads by the setting's index.
    if (!input.SweptValues.empty() && input.SweptValues.size() != input.Ranges.size()) {
        throw std::invalid_argument("a report's swept values do not match its settings");
    }
}

std::string Joined(const std::vector<std::int32_t>& values)
{
    std::string out;
    for (const std::int32_t value : values) {
        out += (out.empty() ? "" : ", ") + std::to_string(value);
    }
    return out;
}

// States the design in a line, such as "80 rows · 2 runs of each · 160 runs", then its settings in
// a table. Samples and steps are named only when they are above 0.
std::string DesignSection(const ReportInput& input)
{
    const auto runs = input.RowValues.size() * static_cast<std::size_t>(input.Runs);
    std::string out = "<section id=\"design\">\n<h2>Design</h2>\n<p>Method: <strong>" +
                      HtmlText(input.Method) + "</strong> \u00b7 ";
    if (input.Samples > 0) {
        out += "N = " + std::to_string(input.Samples) + " \u00b7 ";
    }
    out += std::to_string(input.RowValues.size()) + " rows \u00b7 " + std::to_string(input.Runs) +
           (input.Runs == 1 ? " run" : " runs") + " of each \u00b7 " + std::to_string(runs) +
           " runs";
    if (input.Steps > 0) {
        out += " of " + std::to_string(input.Steps) + " steps";
    }
    // Swept values mark a grid, whose table lists the values themselves; otherwise it shows each
    // setting's two bounds. Head and rows are both chosen by this flag and have to agree in their
    // columns.
    const bool grid = !input.SweptValues.empty();
    out += grid ? "</p>\n<table>\n<thead><tr><th class=\"text\">setting</th>"
                  "<th class=\"text\">values</th></tr></thead>\n<tbody>\n"
                : "</p>\n<table>\n<thead><tr><th class=\"text\">setting</th><th>from</th>"
                  "<th>to</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < input.Ranges.size(); ++i) {
        const VariedSetting& setting = input.Ranges[i];
        out += "<tr><td class=\"text\">" + HtmlText(setting.Name) + "</td>";
        out += grid ? "<td class=\"text\">" + Joined(input.SweptValues[i]) + "</td>"
                    : "<td>" + std::to_string(setting.Lo) + "</td><td>" +
                          std::to_string(setting.Hi) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
    for (const auto& [name, value] : input.FixedSettings) {
        out += "<p>Fixed: " + HtmlText(name) + " = " + std::to_string(value) + "</p>\n";
    }
    out += "<p>Seeding: " + HtmlText(SettingsHelp::SeedingName(input.Seeding)) + "</p>\n";
    return out + "</section>\n";
}

std::string NotesSection(const ReportInput& input)
{
    // Without notes there is no section and no heading. MetricSection tests the same list before
    // it points the reader to the notes above.
    if (input.Notes.empty()) {
        return {};
    }
    std::string out = "<section id=\"notes\">\n<h2>Notes</h2>\n<ul>\n";
    for (const std::string& note : input.Notes) {
        out += "<li>" + HtmlText(note) + "</li>\n";
    }
    return out + "</ul>\n</section>\n";
}

// What each column of the tables means, for the kinds of index the report has.
std::string GuideSection(const ReportInput& input)
{
    const std::vector<IndexRow>& rows = input.Indices;
    const auto has = [&](IndexField field) { return AnyHas(rows, field); };
    std::string out;
    // Names and meaning are written as they are, unescaped, so both must be text from the code and
    // not from the input.
    const auto term = [&](std::string_view names, std::string_view meaning) {
        out.append("<dt>").append(names).append("</dt><dd>").append(meaning).append("</dd>\n");
    };
    // The names of those of `fields` that some row has: "S1, ST".
    const auto present = [&](std::initializer_list<IndexField> fields) {
        std::string names;
        for (const IndexField field : fields) {
            if (has(field)) {
                names += (names.empty() ? "" : ", ") + std::string(ColumnName(field));
            }
        }
        return names;
    };
    // Only the indices that occur are named, here and in the pieces of the sentence below: without
    // second-order indices the text does not speak of pairs.
    const std::string sobol = present({&IndexRow::S1, &IndexRow::ST, &IndexRow::S2});
    if (!sobol.empty()) {
        term(sobol, std::string("Sobol's first-order and total indices of each setting") +
                        (has(&IndexRow::S2) ? " and the second-order index of each pair" : "") +
                        ", on each row's mean over its runs, as SALib computes them. They carry "
                        "the seed's noise: the mean of R runs still varies by the seed's "
                        "variance over R, and that adds to every ST.");
    }
    const std::string settings =
        present({&IndexRow::S1Settings, &IndexRow::STSettings, &IndexRow::S2Settings});
    if (!settings.empty()) {
        term(settings,
             "The same indices with the seed's noise taken out: the share of the variance the "
             "settings cause. Prefer them to the raw ones with two runs or more of each row. "
             "The charts draw them filled and the raw indices as outlines.");
    }
    if (has(&IndexRow::MuStar)) {
        term("mu, mu_star, sigma",
             "Morris's mean elementary effect of a setting, its mean absolute effect "
             "(\u03bc*: how much the setting matters) and their spread (\u03c3: how much that "
             "depends on the other settings), in the metric's own units.");
    }
    if (has(&IndexRow::MuStarNoise)) {
        term("mu_star_noise", "The \u03bc* a setting with no effect would show from the seed's "
                              "noise alone: a setting near the \u201cnoise\u201d line or left of "
                              "it is not told apart from the seed.");
    }
    if (has(&IndexRow::PRCC)) {
        term("PRCC", "The partial rank correlation of a setting with the metric, the other "
                     "settings' part taken out: from \u22121 to 1, 0 for none.");
    }
    if (has(&IndexRow::SeedShare)) {
        term("seed_share",
             "How much of the metric's variance is only the seed: the variance between the "
             "runs of one row, over that and the variance the settings cause. Near 1, the "
             "settings hardly matter for the metric.");
    }
    // Tested before the two general terms below are added: they explain the indices' intervals and
    // convergence, and alone they would make a guide to nothing.
    if (out.empty()) {
        return {};
    }
    // The limit is printed from the constant that WideIntervals gives, so the text keeps up when
    // the constant changes.
    term("_conf", "The half-width of the index's 95 % bootstrap interval, drawn as a whisker. "
                  "An interval of a main index wider than " +
                      Short(WideIntervals::LIMIT) +
                      " is marked in the table, with the N that would narrow it.");
    if (!input.Convergence.empty()) {
        term("Convergence", "Each index estimated again on the first eighth, quarter and half "
                            "of the points and on all of them: an index that still moves "
                            "between the last two has not settled.");
    }
    return "<section id=\"guide\">\n<h2>Reading the indices</h2>\n<dl>\n" + out +
           "</dl>\n</section>\n";
}

// Some rows of one metric: the columns that some row fills, in the order of
// INDEX_COLUMNS, a main index's wide interval marked.
std::string IndexTable(const std::vector<IndexRow>& rows, const WideIntervals& wide)
{
    // Chosen from these rows alone, so a table of Morris rows has no empty columns for the Sobol
    // indices that another table fills.
    std::vector<IndexColumn> used;
    for (const IndexColumn& column : INDEX_COLUMNS) {
        if (AnyHas(rows, column.Field)) {
            used.push_back(column);
        }
    }
    // The class "sortable" is what the page's script looks for; "indices" keeps the names in the
    // first column on one line.
    std::string out = "<table class=\"sortable indices\">\n<thead><tr><th class=\"text\">" +
                      std::string(PARAMETER_COLUMN) + "</th>";
    for (const IndexColumn& column : used) {
        out.append("<th>").append(column.Name).append("</th>");
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const IndexRow& row : rows) {
        out += "<tr><td class=\"text\">" + HtmlText(row.Parameter) + "</td>";
        for (const IndexColumn& column : used) {
            // Each column holds a pointer to a member of IndexRow, so head and cells come from the
            // same list and stay in line. A row that lacks the value still gets its empty cell.
            out += Cell(row.*column.Field, wide.Wide(row, column.Field));
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// One metric's rows but its seed's, by the kind of index they hold: each kind its
// chart and its table.
struct IndexKinds {
    // The rows that fit no other kind: Sobol's indices of single settings, and also a single
    // setting's row whose indices are all empty.
    std::vector<IndexRow> Settings;
    std::vector<IndexRow> Pairs;
    std::vector<IndexRow> Morris;
    std::vector<IndexRow> Prcc;

    // Puts each row in exactly one list, the first whose test it passes, so no row is drawn or
    // tabled twice. The order of the tests matters for a row that holds indices of more than one
    // kind.
    explicit IndexKinds(const std::vector<IndexRow>& rows)
    {
        for (const IndexRow& row : rows) {
            // A pair is also known by the ':' in its name, so that "a:b" with empty second-order
            // indices does not end up among the single settings.
            if (row.S2 || row.S2Settings || row.Parameter.find(':') != std::string::npos) {
                Pairs.push_back(row);
            } else if (row.MuStar || row.Mu || row.Sigma) {
                Morris.push_back(row);
            } else if (row.PRCC) {
                Prcc.push_back(row);
            } else {
                Settings.push_back(row);
            }
        }
    }
};

// Finds the runs with a metric's lowest and highest value and lists each with its settings and
// with what replays it. Only the positions are kept while searching, as the run's number leads to
// its row, its replicate and its clock start.
std::string ExtremesTable(const ReportInput& input, const MetricColumn& metric)
{
    if (metric.Values.empty()) {
        return {};
    }
    // Among the runs that have a value of it.
    std::optional<std::size_t> lowest;
    std::optional<std::size_t> highest;
    for (std::size_t run = 0; run < metric.Values.size(); ++run) {
        const double value = metric.Values[run];
        // A NaN has to be skipped before the comparisons: they are all false for it, so as the
        // first value found it would never be replaced.
        if (std::isnan(value)) {
            continue;
        }
        // Strict comparisons keep the earliest of equal runs: for NaN, 3, 1, 3 the lowest is run 2
        // and the highest run 1. The test for an empty optional comes first, as it guards the
        // lookup beside it.
        lowest = !lowest || value < metric.Values[*lowest] ? run : *lowest;
        highest = !highest || value > metric.Values[*highest] ? run : *highest;
    }
    // Both are set by the same runs, so a lowest means there is a highest too, and the two may be
    // read below.
    if (!lowest) {
        return "<p>No run has a value of it.</p>\n";
    }
    // Label, value, row and replicate, then one column per setting. The replay line's colspan
    // counts these same four, so a column added here must be added there.
    std::string out = "<table class=\"extremes\">\n<thead><tr><th class=\"text\"></th>"
                      "<th>value</th><th>row</th><th>replicate</th>";
    for (const VariedSetting& setting : input.Ranges) {
        out += "<th>" + HtmlText(setting.Name) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    // The replay lines below their run's values, across the table: as wide as the
    // page, they stay a line or two.
    const std::string across = std::to_string(input.Ranges.size() + 4);
    const auto replicates = static_cast<std::size_t>(input.Runs);
    // When all values are equal, one run is both and is listed twice.
    for (const auto& [label, run] :
         {std::pair{"lowest", *lowest}, std::pair{"highest", *highest}}) {
        // Row and replicate count from 0: with 3 runs per row, run 7 is row 2, replicate 1.
        out += std::string("<tr class=\"run\"><td class=\"text\">") + label + "</td><td>" +
               Short(metric.Values[run]) + "</td><td>" + std::to_string(run / replicates) +
               "</td><td>" + std::to_string(run % replicates) + "</td>";
        for (const std::int32_t value : input.RowValues[run / replicates]) {
            out += "<td>" + std::to_string(value) + "</td>";
        }
        // The command and the page's query come from the same options, so both replay the same
        // run.
        const ReplayOptions replay = ReplayOf(input, run);
        out += "</tr>\n<tr class=\"replay\"><td class=\"text\" colspan=\"" + across +
               "\">replay in the window: " + CommandCode(replay.WindowCommand()) +
               "<br>page parameters: " + CommandCode("?" + replay.PageQuery()) + "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// The charts and tables of one metric's indices, each of the kind of its rows.
std::string IndexSection(const ReportInput& input, const MetricColumn& metric,
                         const std::vector<IndexRow>& indices, const WideIntervals& wide)
{
    // The split decides what appears: a kind with no rows gets neither a chart nor a table. The
    // charts come first, then the tables in an order of their own with the pairs last.
    const IndexKinds kinds(indices);
    std::string out;
    if (!kinds.Settings.empty()) {
        out += Figure("Sobol indices with 95 % intervals",
                      SvgIndexCharts::SobolBars(metric.Name, kinds.Settings));
    }
    if (!kinds.Pairs.empty()) {
        out += Figure("Second-order indices of the pairs with 95 % intervals",
                      SvgIndexCharts::PairBars(metric.Name, kinds.Pairs));
    }
    if (!kinds.Morris.empty()) {
        out += Figure("Morris \u03bc* and \u03c3, \u03bc* with its 95 % interval",
                      SvgIndexCharts::MorrisPlot(metric.Name, kinds.Morris));
    }
    if (!kinds.Prcc.empty()) {
        out += Figure("Partial rank correlations with 95 % intervals",
                      SvgIndexCharts::PrccBars(metric.Name, kinds.Prcc));
    }
    // The one figure without a test around it, as Figure drops it when the chart is empty. The
    // estimates of the whole report go in unfiltered, with the metric's name beside them.
    out += Figure("Convergence: the indices on the first N/8, N/4, N/2 and all N points",
                  SvgIndexCharts::Convergence(metric.Name, input.Convergence));
    for (const std::vector<IndexRow>* rows :
         {&kinds.Settings, &kinds.Morris, &kinds.Prcc, &kinds.Pairs}) {
        if (!rows->empty()) {
            out += IndexTable(*rows, wide);
        }
    }
    return out;
}

// One metric's part of the page. Its rows are picked out of the report's list by name and split
// into the seed's row, shown as a line of text, and the others, which go to IndexSection. The
// lowest and highest runs come from the metric's values, so they are shown even for a metric
// without indices.
std::string MetricSection(const ReportInput& input, const MetricColumn& metric)
{
    std::vector<IndexRow> indices;
    std::vector<IndexRow> all;
    std::optional<IndexRow> seed;
    bool anyValue = false;
    for (const IndexRow& row : input.Indices) {
        if (row.Metric != metric.Name) {
            continue;
        }
        all.push_back(row);
        // The seed's row is no setting, so it stays out of the charts and tables. Should there be
        // more than one, the last is shown.
        if (row.Parameter == SEED_PARAMETER) {
            seed = row;
            continue;
        }
        // One filled index in any row is enough. Rows that are all empty give a sentence in place
        // of charts with nothing in them. A new kind of index has to be added to this test, or a
        // metric that has only that kind would be called empty.
        anyValue = anyValue || row.S1 || row.ST || row.S2 || row.MuStar || row.PRCC ||
                   row.S1Settings || row.STSettings;
        indices.push_back(row);
    }
    // Made from all rows, the seed's included, as it is asked below about the seed share's
    // interval as well as about the indices in the tables.
    const WideIntervals wide(input, all);
    std::string out = "<section class=\"metric\" id=\"metric-" + HtmlText(metric.Name) +
                      "\">\n<h2>" + HtmlText(metric.Name) + "</h2>\n";
    if (!indices.empty()) {
        if (anyValue) {
            out += IndexSection(input, metric, indices, wide);
        } else {
            // The notes are mentioned only when there are some, as otherwise the page has no such
            // section to look at.
            out += std::string("<p>Its indices are all empty: it has no indices to draw") +
                   (input.Notes.empty() ? "" : " (the notes above say why)") + ".</p>\n";
        }
    }
    if (seed) {
        out += "<p class=\"seed\">Seed share: ";
        // A seed's row without a share is still shown, with words in place of the number, so that
        // the reader does not miss the line.
        if (seed->SeedShare) {
            out += Short(*seed->SeedShare);
            if (seed->SeedShareConf) {
                const bool marked = wide.Wide(*seed, &IndexRow::SeedShareConf);
                out += std::string(marked ? " <span class=\"wide\">" : " ") + "\u00b1 " +
                       Short(*seed->SeedShareConf) + (marked ? "</span>" : "");
            }
        } else {
            out += "none (the same in every run)";
        }
        out += "</p>\n";
    }
    const std::string note = wide.Note();
    if (!note.empty()) {
        out += "<p class=\"interval\">" + HtmlText(note) + "</p>\n";
    }
    out += "<h3>The runs of the lowest and highest value</h3>\n";
    return out + ExtremesTable(input, metric) + "</section>\n";
}

// Compares the metrics by how much of their variance is the seed's, in one chart. Metrics without
// a share are left out here, while their own section says "none".
std::string SeedSection(const ReportInput& input)
{
    std::vector<IndexRow> seedRows;
    for (const IndexRow& row : input.Indices) {
        if (row.Parameter == SEED_PARAMETER && row.SeedShare) {
            seedRows.push_back(row);
        }
    }
    // The text below points to the guide. A share found here also puts seed_share into the guide,
    // so the guide is there whenever this section is.
    if (seedRows.empty()) {
        return {};
    }
    std::string out =
        "<section id=\"seed\">\n<h2>The seed's share</h2>\n<p>How much of each metric's "
        "variance is only the seed (seed_share, as the guide below says).</p>\n" +
        SvgCanvas::Inline(SvgIndexCharts::SeedShareBars(seedRows));
    // Made from the seed's rows alone, so that the note under this chart is not about the
    // settings' indices.
    const std::string note = WideIntervals(input, seedRows).Note();
    if (!note.empty()) {
        out += "<p class=\"interval\">" + HtmlText(note) + "</p>\n";
    }
    return out + "</section>\n";
}

} // namespace

// The page's own rules and then the charts' rules: the charts stand inline in the page and carry
// only class names, so they need the second part to look right.
std::string ReportStyle()
{
    return std::string(STYLE) + SvgIndexCharts::Style();
}

// Builds the whole page as one string: the command and version, notes, design, summary, the seed's
// share, the guide and then a section per metric. Some texts refer to others as "above" or
// "below", so moving a section may make a sentence on the page untrue. Input whose lists do not
// fit together throws std::invalid_argument and gives no page.
std::string ReportHtml(const ReportInput& input)
{
    Check(input);
    // The policy has to allow inline styles and scripts, as the page carries both within itself:
    // without that a browser would ignore the style sheet and the tables would not sort.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      // Nothing outside the file may load, whatever the browser.
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src "
                      "data:\">\n<title>Pelloria experiment report</title>\n<style>\n";
    out += ReportStyle();
    out += "</style>\n</head>\n<body>\n<h1>Pelloria experiment report</h1>\n<section id=\"run\">\n"
           "<p>Command line: " +
           CommandCode(input.CommandLine) + "</p>\n<p>Version: " + HtmlText(input.Version) +
           "</p>\n</section>\n";
    out += NotesSection(input);
    out += DesignSection(input);
    // This chart arrives as finished SVG in the input; when it is empty, the section is left out
    // with its heading.
    if (!input.SummaryChartSvg.empty()) {
        out += "<section id=\"summary\">\n<h2>Summary</h2>\n" +
               SvgCanvas::Inline(input.SummaryChartSvg) + "</section>\n";
    }
    out += SeedSection(input);
    out += GuideSection(input);
    for (const MetricColumn& metric : input.Metrics) {
        out += MetricSection(input, metric);
    }
    // Last in the body, after all tables: the script looks for them as soon as it is read, and
    // further up it would find none to make sortable.
    out += SORT_SCRIPT;
    return out + "</body>\n</html>\n";
}

} // namespace pelloria
