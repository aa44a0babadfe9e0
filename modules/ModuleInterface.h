// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

struct ChartFailure;
class ChartRenderer;
class MovieEncoder;
struct MovieSpec;
struct PngPicture;

// The version of what the runner and its modules pass each other: the entry points
// below and the classes and structures they take and return. Raise it with any
// change to them, so that a module of another build is refused when it is loaded,
// before any run, rather than called and crashed into.
inline constexpr std::int32_t MODULE_INTERFACE_VERSION = 4;

} // namespace pelloria

// The modules' entry points, declared here for both sides: a module whose
// definition differs does not compile, and the runner looks each up with the type
// declared (PELLORIA_MODULE_ENTRY).
extern "C" {
// Every module: the MODULE_INTERFACE_VERSION it was built with.
__attribute__((visibility("default"))) std::int32_t PelloriaModuleInterface();
// The chart module, which ends the program as `failure` says when Qt cannot go on.
__attribute__((visibility("default"))) pelloria::ChartRenderer*
PelloriaOpenCharts(const pelloria::ChartFailure& failure);
// The movie module.
__attribute__((visibility("default"))) pelloria::MovieEncoder*
PelloriaOpenMovie(const pelloria::MovieSpec& spec);
// The PNG module: the PNG file of `picture` into `bytes`. Throws std::runtime_error
// with libpng's reason.
__attribute__((visibility("default"))) void PelloriaEncodePng(const pelloria::PngPicture& picture,
                                                              std::string& bytes);
}

// Every module's entry file expands this once: the version the runner checks
// before it calls anything else.
#define PELLORIA_MODULE_INTERFACE()                                                                \
    std::int32_t PelloriaModuleInterface()                                                         \
    {                                                                                              \
        return pelloria::MODULE_INTERFACE_VERSION;                                                 \
    }

// The entry point `name` of a ModuleLibrary, as a pointer to the function declared above.
#define PELLORIA_MODULE_ENTRY(module, name) ((module).Entry<decltype(name)>(#name))
