// SPDX-License-Identifier: MIT
#include "modules/ModuleLibrary.h"

#include "Version.h"
#include "base/CliError.h"
#include "modules/ModuleInterface.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace pelloria {

namespace {

// Finds a module's shared object by trying folders in order, loads the first one that exists and
// checks its interface version before another entry point can be looked up. The folder stored here
// by SearchFirst leads the list that Folders builds, so it affects only the modules constructed
// after it is set. Failures to find, load or match a module are reported as CliError with the
// option that needed it.
std::string& FirstFolder()
{
    static std::string folder;
    return folder;
}

std::vector<std::filesystem::path> Folders()
{
    std::vector<std::filesystem::path> folders;
    if (!FirstFolder().empty()) {
        folders.emplace_back(FirstFolder());
    }
    std::error_code error;
    // The link names the running executable, so the search does not depend on the working
    // directory. If it cannot be read, just the folder set by SearchFirst is left, if there is
    // one.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back(program.parent_path() / PELLORIA_MODULES_FROM_BINDIR);
    }
    return folders;
}

} // namespace

void ModuleLibrary::SearchFirst(const std::string& folder)
{
    FirstFolder() = folder;
}

ModuleLibrary::ModuleLibrary(const std::string& name, const std::string& option)
    : Option(option), File(name + ".so")
{
    std::string reason = "not found";
    for (const std::filesystem::path& folder : Folders()) {
        const std::filesystem::path candidate = folder / File;
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            continue;
        }
        Path = candidate.string();
        // RTLD_NOW makes an unresolved function fail here and not at its first call. RTLD_NODELETE
        // keeps the module mapped after dlclose, which then merely gives up the handle.
        Handle = ::dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (Handle != nullptr) {
            // The destructor does not run for an object whose constructor throws, so a refused
            // module's handle has to be closed here.
            try {
                CheckInterface();
            } catch (const CliError&) {
                ::dlclose(Handle);
                throw;
            }
            return;
        }
        // A file that exists but does not load ends the search, so its own reason is reported and
        // no later folder is tried.
        reason = ::dlerror();
        break;
    }
    throw CliError(Option + ": cannot load the module " + File + ": " + reason);
}

ModuleLibrary::~ModuleLibrary()
{
    if (Handle != nullptr) {
        ::dlclose(Handle);
    }
}

void ModuleLibrary::CheckInterface() const
{
    const std::string needs = "this program needs " + std::to_string(MODULE_INTERFACE_VERSION);
    // Looked up by hand: a module without it is from another build, not broken.
    void* address = ::dlsym(Handle, "PelloriaModuleInterface");
    if (address == nullptr) {
        throw CliError(Option + ": the module " + File + " has no interface version, " + needs +
                       "; it is from another build of " PELLORIA_SIM_PROGRAM);
    }
    const std::int32_t version = reinterpret_cast<decltype(PelloriaModuleInterface)*>(address)();
    if (version != MODULE_INTERFACE_VERSION) {
        throw CliError(Option + ": the module " + File + " is version " + std::to_string(version) +
                       ", " + needs);
    }
}

void* ModuleLibrary::Symbol(const char* name) const
{
    void* address = ::dlsym(Handle, name);
    if (address == nullptr) {
        throw CliError(Option + ": the module " + Path + " lacks " + name);
    }
    return address;
}

} // namespace pelloria
