// SPDX-License-Identifier: MIT
#include "python/ModuleFunction.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace py = pybind11;

namespace pelloria {

namespace {

// A function added, kept for the life of the process as the interpreter keeps a
// module's functions: its method table's row points into its name and docstring.
struct Added {
    std::string Name;
    std::string Doc;
    PyMethodDef Def{};
    PyObject* Body = nullptr;
};

// A C function gets only its __self__ and its arguments, so each function added
// has a forwarder of its own, which knows its body by its slot.
constexpr std::size_t SLOTS = 8;
std::array<Added, SLOTS> added;
std::size_t used = 0;

template <std::size_t Slot>
PyObject* Forward(PyObject* /*module*/, PyObject* args, PyObject* kwargs)
{
    return PyObject_Call(added[Slot].Body, args, kwargs);
}

template <std::size_t... Slot>
constexpr std::array<PyCFunctionWithKeywords, SLOTS> Forwarders(std::index_sequence<Slot...>)
{
    return {&Forward<Slot>...};
}

constexpr std::array<PyCFunctionWithKeywords, SLOTS> forwarders =
    Forwarders(std::make_index_sequence<SLOTS>());

} // namespace

void ModuleFunction::Add(py::module_& module, const char* name, py::cpp_function body,
                         const std::string& doc)
{
    // The module is made once in a process: a second import takes a copy of the
    // first's. So the slots run out only if the module gains more functions.
    if (used == SLOTS) {
        throw std::logic_error("ModuleFunction: more functions than slots");
    }
    Added& slot = added[used];
    slot.Name = name;
    slot.Doc = doc;
    slot.Body = body.release().ptr();
    // The forwarder takes keywords; the method table's row holds it as a plain
    // C function, as CPython's own tables do, through void (*)().
    slot.Def = {slot.Name.c_str(),
                reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(forwarders[used])),
                METH_VARARGS | METH_KEYWORDS, slot.Doc.c_str()};
    ++used;
    const py::object function = py::reinterpret_steal<py::object>(
        PyCFunction_NewEx(&slot.Def, module.ptr(), module.attr("__name__").ptr()));
    if (!function) {
        throw py::error_already_set();
    }
    module.add_object(name, function);
}

} // namespace pelloria
