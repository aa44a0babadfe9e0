// SPDX-License-Identifier: MIT
#include "options/ReplayOptions.h"

#include "Version.h"
#include "base/Joined.h"
#include "options/OptionTable.h"
#include "options/PageSpeed.h"

namespace pelloria {

// Writes one replay as a window command line or as a page query. RunArguments collects the clock
// start, settings and arena size as pairs of table row and text, and WindowArguments adds the
// graph scale and the start and stop options. WindowCommand sorts these pairs into table order,
// while PageQuery keeps their order and adds the speed last.
ReplayOptions::Arguments ReplayOptions::RunArguments(OptionProgram program) const
{
    const OptionSpec& settings = OptionTable::Of(&GivenOptions::Settings, program);
    Arguments arguments{
        {&OptionTable::Of(&GivenOptions::ClockStart, program), std::to_string(ClockStart)}};
    for (const auto& [name, value] : Settings) {
        arguments.emplace_back(&settings, Joined({name, "=", std::to_string(value)}));
    }
    if (Frame) {
        arguments.emplace_back(&OptionTable::Of(&GivenOptions::FrameSize, program), *Frame);
    }
    return arguments;
}

ReplayOptions::Arguments ReplayOptions::WindowArguments(bool fast) const
{
    Arguments arguments = RunArguments(PROGRAM_WINDOW);
    if (GraphScale) {
        arguments.emplace_back(&OptionTable::Of(&GivenOptions::GraphScale, PROGRAM_WINDOW),
                               *GraphScale);
    }
    // At StopAt 0 neither --start nor --fast is written, so the window waits.
    if (StopAt > 0) {
        arguments.emplace_back(
            &OptionTable::Of(fast ? &GivenOptions::Fast : &GivenOptions::Start, PROGRAM_WINDOW),
            std::string());
        arguments.emplace_back(&OptionTable::Of(&GivenOptions::StopAt, PROGRAM_WINDOW),
                               std::to_string(StopAt));
    }
    return arguments;
}

std::string ReplayOptions::WindowCommand() const
{
    const Arguments given = WindowArguments(Fast);
    Arguments ordered;
    // Rows are matched by address, so the pairs must point into the table itself. The inner loop
    // keeps several --set in their given order.
    for (const OptionSpec& spec : OptionTable::All()) {
        for (const auto& argument : given) {
            if (argument.first == &spec) {
                ordered.push_back(argument);
            }
        }
    }
    return CommandLine(PELLORIA_WINDOW_PROGRAM, ordered);
}

std::string ReplayOptions::PageQuery() const
{
    std::string query;
    // Passing false writes start even for a fast replay, whose speed is added below:
    // start&stop-at=500&speed=fast.
    for (const auto& [spec, value] : WindowArguments(false)) {
        query += Joined(
            {query.empty() ? "" : "&", ParameterName(*spec), spec->TakesValue() ? "=" : "", value});
    }
    if (Fast) {
        const OptionSpec& speed = PageSpeed::Parameter();
        query += Joined({query.empty() ? "" : "&", speed.Name, "=",
                         OptionTable::ChoiceWord(speed, PageSpeed::FAST)});
    }
    return query;
}

std::string ReplayOptions::CommandLine(std::string_view program, const Arguments& arguments)
{
    std::string line(program);
    for (const auto& [spec, value] : arguments) {
        line += Joined({" ", spec->Name, spec->TakesValue() ? " " : "", value});
    }
    return line;
}

std::string_view ReplayOptions::ParameterName(const OptionSpec& spec)
{
    // The name must begin with two dashes: --stop-at gives stop-at.
    return spec.Name.substr(2);
}

} // namespace pelloria
