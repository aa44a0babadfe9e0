// SPDX-License-Identifier: MIT
#include "python/PythonProgress.h"

#include "python/InterruptibleCall.h"

#include <pybind11/pybind11.h>

#include <optional>

namespace py = pybind11;

namespace pelloria {

void PythonProgress::Run(bool shown, std::int64_t total, const char* unit, const Work& work)
{
    std::optional<PythonProgress> bar;
    if (shown) {
        bar.emplace(total, unit);
    }
    // Null tells the work that no bar is shown. The optional is not reassigned, so the pointer
    // holds until Run returns.
    PythonProgress* const counting = bar ? &*bar : nullptr;
    try {
        InterruptibleCall::Run([&](const std::atomic<bool>& stop) { work(stop, counting); },
                               bar ? [counting] { counting->Draw(); } : std::function<void()>());
    } catch (...) {
        // End is noexcept, so the bare throw below still passes on the work's own exception.
        if (bar) {
            bar->End();
        }
        throw;
    }
    if (bar) {
        bar->Finish();
    }
}

// Text is declared before Bar, so the stream exists when Bar is constructed on it.
PythonProgress::PythonProgress(std::int64_t total, const char* unit) : Bar(Text, total, unit, true)
{
    Bar.Update(0);
    Flush();
}

void PythonProgress::Count()
{
    // Relaxed order is enough: the count publishes no other data, and fetch_add loses none.
    Done.fetch_add(1, std::memory_order_relaxed);
}

void PythonProgress::Reach(std::int64_t done)
{
    Done.store(done, std::memory_order_relaxed);
}

void PythonProgress::Draw()
{
    Bar.Update(Done.load(std::memory_order_relaxed));
    Flush();
}

void PythonProgress::Finish()
{
    // Loads the count again, since the last tick may predate the last runs.
    Bar.Update(Done.load(std::memory_order_relaxed));
    Bar.Finish();
    Flush();
}

void PythonProgress::End() noexcept
{
    try {
        Bar.End();
        Flush();
    } catch (...) {
        PyErr_Clear();
    }
}

void PythonProgress::Flush()
{
    const std::string text = Text.str();
    if (text.empty()) {
        return;
    }
    // Emptied before the write, so text is not repeated later if the write raises.
    Text.str({});
    // None when Python runs without a standard error (pythonw).
    const py::object err = py::module_::import("sys").attr("stderr");
    if (!err.is_none()) {
        err.attr("write")(text);
        err.attr("flush")();
    }
}

} // namespace pelloria
