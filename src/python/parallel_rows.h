#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <functional>

// Runs a vectorised function's loop over its elements on several threads, without the
// GIL.
namespace python {

namespace py = pybind11;

/// The threads a call asks for: None for every core, else a positive count. Raises
/// ValueError for any other value.
unsigned ThreadCount(const py::object& threads);

/// Calls `rows(begin, end)` over consecutive blocks of [0, count), on up to `threads`
/// threads (this one among them), with the GIL released; blocks are handed out as
/// threads become free, so rows of unequal cost still spread evenly. Arrays too small
/// to be worth a thread run on this thread alone. An exception thrown by `rows` is
/// raised here once every thread has stopped.
void ForEachRowBlock(std::size_t count, unsigned threads,
                     const std::function<void(std::size_t begin, std::size_t end)>& rows);

}  // namespace python
