// SPDX-License-Identifier: MIT
// A module of another build, as a stale install leaves one: the entry points have
// their names, but what they return has another layout (here, no table of virtual
// functions at all), and the interface version is FAKE_INTERFACE_VERSION, or
// missing when that is not defined.
#include "modules/ModuleInterface.h"

namespace {

void* NoTable[8] = {};

} // namespace

pelloria::ChartRenderer* PelloriaOpenCharts()
{
    return reinterpret_cast<pelloria::ChartRenderer*>(NoTable);
}

pelloria::MovieEncoder* PelloriaOpenMovie(const pelloria::MovieSpec&)
{
    return reinterpret_cast<pelloria::MovieEncoder*>(NoTable);
}

void PelloriaEncodePng(const pelloria::PngPicture&, std::string& bytes)
{
    bytes = "not a PNG file";
}

#ifdef FAKE_INTERFACE_VERSION
std::int32_t PelloriaModuleInterface()
{
    return FAKE_INTERFACE_VERSION;
}
#endif
