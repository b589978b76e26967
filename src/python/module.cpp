// The kalpore2 Python module: the engine, the diffraction methods and the analysis over
// NumPy arrays.
#include <pybind11/pybind11.h>

#include "kalpore2/version.h"
#include "python/functions.h"

PYBIND11_MODULE(kalpore2, module) {
  module.doc() =
      "Radio-wave propagation over a path that crosses two obstructions, over NumPy arrays.\n\n"
      "compute(...) gives every figure that `kalpore2 compute` and `kalpore2 batch` give,\n"
      "under the same field names and with the same bits, for arrays of paths at once;\n"
      "terrain(...) every figure of `kalpore2 terrain` for one terrain profile;\n"
      "extract(...) the profile between two sites from elevation rasters, as\n"
      "`kalpore2 extract` writes it.";
  module.attr("__version__") = kalpore2::kVersion;
  python::AddCompute(module);
  python::AddTerrain(module);
  python::AddExtract(module);
}
