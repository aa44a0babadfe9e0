// SPDX-License-Identifier: MIT
// The runner's command line: one argument per line of the input.
#include "FuzzInput.h"
#include "base/CliError.h"
#include "cli/OptionParser.h"

#include <cstdint>

// Splits the input into arguments, parses them and checks the ranges of whatever the parser
// accepts. A CliError is a normal outcome, and then its message is what gets checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelloria;
    const FuzzInput input(data, size);
    std::vector<std::string> args = input.Split('\n');
    // One empty piece at the end is dropped, so a final newline adds no empty argument; empty
    // lines elsewhere still reach the parser.
    if (!args.empty() && args.back().empty()) {
        args.pop_back();
    }
    try {
        const CliOptions options = OptionParser::Parse(args);
        // A shard marked FromSlurm is not held to this range.
        if (options.Shard && !options.Shard->FromSlurm) {
            FuzzInput::Expect(options.Shard->Index >= 0 &&
                                  options.Shard->Index < options.Shard->Count,
                              "a shard K/N has 0 <= K < N");
        }
        for (const SweepAxis& axis : options.Sweeps) {
            FuzzInput::Expect(!axis.Values.empty(), "a swept setting has a value");
            for (const std::int32_t value : axis.Values) {
                FuzzInput::Expect(axis.Setting->Accepts(value), "a swept value is in range");
            }
        }
    } catch (const CliError& error) {
        FuzzInput::CheckMessage(error.what());
    }
    return 0;
}
