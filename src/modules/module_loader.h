#pragma once

#include <stdexcept>
#include <string>

// Loading the program's modules: shared objects that hold the parts which pull in large
// libraries (Cairo for the pictures, GDAL for elevation data), so that only the commands
// that need them load them. A module named NAME is the file kalpore2-NAME.so in the
// program's module folder (lib/kalpore2 beside the program's bin, in the build tree as
// installed); it shows one function, made by KALPORE2_MODULE_ENTRY (module_entry.h),
// which gives a table of plain function pointers, a struct with a `kVersion`, whose
// functions take and give wire bytes (wire.h) and never throw. The folder
// is found from the program's own place, never from the environment, so that no other
// code can be put in its stead.
//
// To add a module: a struct of function pointers with `static constexpr int kVersion`
// in a header that includes none of the large library's, with `Wire` functions for the
// figures that cross; a source file that fills one, catches everything in each function,
// and ends with KALPORE2_MODULE_ENTRY(TheStruct, theTable); in CMake,
// kalpore2_add_module(NAME SOURCES that.cpp LIBS the libraries) and
// kalpore2_position_independent(the static libraries it takes in); and where a command
// needs it, modules::Load<TheStruct>("NAME").
namespace modules {

/// A module that cannot be loaded: the file is missing, cannot be opened, or is of
/// another build. The message names the file and the reason.
class ModuleUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The folder where the program looks for its modules.
std::string ModuleFolder();

/// Loads the module `name`, once for the life of the process, and gives its table for
/// `version`. Throws ModuleUnavailable. Safe to call from several threads.
const void* LoadTable(const std::string& name, int version);

/// The module's table of functions, of type `Interface`.
template <typename Interface>
const Interface& Load(const std::string& name) {
  return *static_cast<const Interface*>(LoadTable(name, Interface::kVersion));
}

}  // namespace modules
