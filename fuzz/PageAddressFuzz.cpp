// SPDX-License-Identifier: MIT
// The web page's readers: its address, one query parameter `name=value` per line,
// then after an empty line the settings dialog's fields, one `setting=text` per line.
// An address without a clock start gets a fixed one, not the current second, so
// that what an input finds happens again when it is replayed.
#include "FuzzInput.h"
#include "base/CliError.h"
#include "web/PageRun.h"

#include <cstdint>

namespace {

std::pair<std::string, std::string> NameAndValue(const std::string& line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return {line, ""};
    }
    return {line.substr(0, equals), line.substr(equals + 1)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const FuzzInput input(data, size);
    std::vector<std::string> settings;
    std::vector<std::string> texts;
    PageRun run;
    bool inFields = false;
    bool clockGiven = false;
    try {
        for (const std::string& line : input.Split('\n')) {
            if (line.empty()) {
                inFields = true;
            } else if (inFields) {
                auto [setting, text] = NameAndValue(line);
                settings.push_back(std::move(setting));
                texts.push_back(std::move(text));
            } else {
                const auto [name, value] = NameAndValue(line);
                run.Read(name, value);
                clockGiven = clockGiven || name == "clock-start";
            }
        }
        if (!clockGiven) {
            run.Read("clock-start", "1700000000");
        }
    } catch (const CliError& error) {
        FuzzInput::CheckMessage(error.what());
        return 0;
    }
    run.Begin();
    run.RunSteps(2);
    const std::optional<PageRun::FieldProblem> problem = run.ApplyFields(settings, texts);
    if (problem) {
        FuzzInput::Expect(problem->Problem == PageRun::FieldProblem::NotInteger ||
                              problem->Lowest <= problem->Highest,
                          "a range refused has its lowest at or below its highest");
    }
    return 0;
}
