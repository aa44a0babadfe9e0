// SPDX-License-Identifier: MIT
#include "ModuleInterface.h"

// Built into every module, so that the runner can tell which interface it has.
std::int32_t PelloriaModuleInterface()
{
    return pelloria::MODULE_INTERFACE_VERSION;
}
