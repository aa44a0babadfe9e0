// SPDX-License-Identifier: MIT
#include "Version.h"
#include "docs/BashCompletion.h"
#include "docs/SimManPage.h"
#include "docs/WindowManPage.h"
#include "files/OutputFile.h"

#include <exception>
#include <iostream>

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
        for (const auto& [name, text] : files) {
            pelloria::OutputFile file(name, dir + "/" + name);
            file.Open();
            file.Write(text);
            file.Commit();
        }
    } catch (const std::exception& error) {
        std::cerr << "pelloria-docs: " << error.what() << "\n";
        return 2;
    }
    return 0;
}
