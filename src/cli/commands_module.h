#pragma once

#include <cstddef>

// The command line as a module (kalpore2-commands.so, loaded with modules::Load), so that
// the calculator starts without it: the option parser's static objects, its share of the
// C++ runtime and the commands' code are some 1.4 MB of pages that the calculator never
// needs. The program loads it when it is given arguments. Only plain values cross: the
// arguments as the process got them, and a function of the program that opens the
// calculator (for `calculator` and `terrain --calculator`).
namespace cli {

/// Opens the interactive calculator with the `size` keys at `keys` typed ahead and
/// returns its exit status. Never throws.
using CalculatorOpener = int (*)(const char* keys, std::size_t size) noexcept;

struct CommandsModule {
  static constexpr int kVersion = 1;  ///< raised whenever this table changes

  /// RunCommandLine on the process's arguments (command_line.h). Never throws.
  int (*run)(int argc, char** argv, CalculatorOpener openCalculator) noexcept;
};

/// The name of the module for modules::Load.
inline constexpr const char* kCommandsModuleName = "commands";

}  // namespace cli
