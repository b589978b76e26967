#pragma once

#include <pybind11/pybind11.h>

// The functions of the kalpore2 module, one file each. Every one is the same few steps
// over a pure function of the analysis, the one the command line calls for the same
// figures:
//   1. read the options as the command line reads its own, raising ValueError with the
//      command line's message (the option named as the Python argument);
//   2. broadcast the number-or-array arguments (BroadcastInputs);
//   3. allocate one array per output field, under the command line's field names
//      (ResultArrays);
//   4. loop over the elements with the GIL released, over threads (ForEachRowBlock),
//      calling the pure function and writing its fields;
//   5. return the arrays as a dict (ResultArrays::Release).
// A function is added by its Add... here and one line in module.cpp.
namespace python {

namespace py = pybind11;

/// kalpore2.compute: the command line's compute and batch over arrays.
void AddCompute(py::module_& module);

/// kalpore2.terrain: the command line's terrain for one profile over arrays.
void AddTerrain(py::module_& module);

/// kalpore2.extract: the command line's extract, the profile as arrays.
void AddExtract(py::module_& module);

}  // namespace python
