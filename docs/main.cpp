// SPDX-License-Identifier: MIT
#include "Version.h"
#include "docs/BashCompletion.h"
#include "docs/SimManPage.h"
#include "docs/WindowManPage.h"
#include "files/OutputFile.h"

#include <exception>
#include <iostream>
#include <memory>
#include <vector>

// pelloria-docs DIR: writes pelloria.1, pelloria-sim.1 and the bash completions
// pelloria.bash and pelloria-sim.bash into DIR.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: pelloria-docs DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    try {
        const std::pair<const char*, std::string> files[] = {
            {PELLORIA_WINDOW_PROGRAM ".1", pelloria::WindowManPage::Text(PELLORIA_VERSION)},
            {PELLORIA_SIM_PROGRAM ".1", pelloria::SimManPage::Text(PELLORIA_VERSION)},
            {PELLORIA_WINDOW_PROGRAM ".bash",
             pelloria::BashCompletion::Script(pelloria::PROGRAM_WINDOW)},
            {PELLORIA_SIM_PROGRAM ".bash", pelloria::BashCompletion::Script(pelloria::PROGRAM_SIM)},
        };
        // One set: every file is opened and written before any is put in place,
        // so that a failure leaves the old files as they were.
        std::vector<std::unique_ptr<pelloria::OutputFile>> outputs;
        for (const auto& [name, text] : files) {
            outputs.push_back(std::make_unique<pelloria::OutputFile>(name, dir + "/" + name));
            outputs.back()->Open();
            outputs.back()->Write(text);
        }
        std::vector<pelloria::OutputTarget*> set;
        for (const auto& output : outputs) {
            set.push_back(output.get());
        }
        pelloria::OutputTarget::CommitLast(set);
    } catch (const std::exception& error) {
        std::cerr << "pelloria-docs: " << error.what() << "\n";
        return 2;
    }
    return 0;
}
