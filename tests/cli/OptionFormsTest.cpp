// SPDX-License-Identifier: MIT
#include "AcceptedValue.h"
#include "CliFixture.h"
#include "cli/OptionParser.h"
#include "options/OptionTable.h"

using namespace pelloria;
using pelloria::test::CliFixture;
using pelloria::test::Lines;

namespace {

// Every option of the runner, added to a command line of each form of the synopsis
// that its row does not list, is refused before anything is written: with status
// 2 and one line that names it. --help and --version answer before any form is
// looked at, and a merge takes again what its row's Merged column says.
TEST_F(CliFixture, EachOptionOutsideItsFormsIsRefused)
{
    const std::string summary = PathOf("s.csv");
    const struct {
        OptionForm Form;
        std::vector<std::string> Args;
    } forms[] = {
        {FORM_RUN, {"--clock-start", "1", "--steps", "0"}},
        {FORM_SWEEP,
         {"--clock-start", "1", "--steps", "0", "--sweep", "pbowl-limit=1,2", "--summary",
          summary}},
        {FORM_DESIGN,
         {"--clock-start", "1", "--steps", "0", "--design", "lhs", "--vary", "pbowl-limit=1:20",
          "--samples", "2", "--summary", summary}},
        {FORM_FIND,
         {"--clock-start", "1", "--steps", "0", "--find", "coexist", "--vary", "pbowl-limit=1:20",
          "--samples", "2", "--summary", summary}},
        {FORM_MERGE, {"--summary", summary, "--merge", PathOf("part.csv")}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Args[form.Args.size() - 2]);
        ASSERT_NO_THROW(OptionParser::Parse(form.Args));
        std::size_t refused = 0;
        for (const OptionSpec& spec : OptionTable::All()) {
            if ((spec.Programs & PROGRAM_SIM) == 0 || (spec.Forms & form.Form) != 0 ||
                (form.Form == FORM_MERGE && (spec.Merged & FORM_MERGE) != 0) ||
                spec.Field == OptionField(&GivenOptions::Help) ||
                spec.Field == OptionField(&GivenOptions::Version)) {
                continue;
            }
            const std::string name(spec.Name);
            SCOPED_TRACE(name);
            std::vector<std::string> args = form.Args;
            args.push_back(name);
            if (spec.TakesValue()) {
                const std::string value = test::AcceptedValue(spec);
                const bool path =
                    spec.Value == OptionValue::File || spec.Value == OptionValue::Directory;
                args.push_back(path ? PathOf(value) : value);
            }
            const test::CliResult result = Run(args);
            EXPECT_EQ(result.Status, 2);
            EXPECT_EQ(result.Out, "");
            const std::vector<std::string> lines = Lines(result.Err);
            EXPECT_EQ(lines.size(), 1u) << result.Err;
            const std::string line = lines.empty() ? "" : lines[0];
            EXPECT_EQ(line.rfind("pelloria-sim: ", 0), 0u) << line;
            // A merge given what no merge takes says what it takes instead.
            EXPECT_TRUE(line.find(name) != std::string::npos ||
                        (form.Form == FORM_MERGE && line.find("--merge") != std::string::npos))
                << line;
            // Outside a single run, the line names every form the row belongs to.
            if (form.Form == FORM_RUN) {
                for (const auto& [chooser, chosen] :
                     {std::pair{"--sweep", FORM_SWEEP}, std::pair{"--design", FORM_DESIGN},
                      std::pair{"--find", FORM_FIND}, std::pair{"--merge", FORM_MERGE}}) {
                    EXPECT_EQ(line.find(chooser) != std::string::npos,
                              (spec.Forms & chosen) != 0 || name == chooser)
                        << line;
                }
            }
            EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
            ++refused;
        }
        EXPECT_GT(refused, 0u);
    }
}

} // namespace
