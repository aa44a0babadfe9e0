// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pelloria {

// One of the runner's modules, loaded when an option needs it, so that a run loads
// Qt's GUI, FFmpeg or libpng only for charts, movies or PNG files. Modules are
// looked for beside the program (a build tree), then in the install tree's
// module folder. Never unloaded: the libraries a module brings, Qt's among them,
// keep exit handlers of their own.
class ModuleLibrary {
public:
    // `option` names the output that needs the module in a failure's message. A
    // module built for another MODULE_INTERFACE_VERSION, or for none, is refused
    // with CliError.
    ModuleLibrary(const std::string& name, const std::string& option);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The entry point `name`, of the type ModuleInterface.h declares for it; use
    // PELLORIA_MODULE_ENTRY, which gives both from one name. CliError when the
    // module lacks it.
    template <typename Function> Function* Entry(const char* name) const
    {
        return reinterpret_cast<Function*>(Symbol(name));
    }

    // A folder searched before the others, for test programs, which do not live
    // beside the runner.
    static void SearchFirst(const std::string& folder);

private:
    void* Symbol(const char* name) const;
    void CheckInterface() const;

    void* Handle = nullptr;
    std::string Option;
    std::string Path;
    std::string File;
};

} // namespace pelloria
