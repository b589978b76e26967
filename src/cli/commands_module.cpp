// The entry of the commands module: the command line behind the table of
// commands_module.h.
#include "cli/commands_module.h"

#include <string>

#include "cli/command_line.h"
#include "modules/module_entry.h"

namespace cli {
namespace {

// An exception that nothing in the command line catches ends the process here, inside
// the module, as it ended the program before the command line was a module.
int Run(int argc, char** argv, CalculatorOpener openCalculator) noexcept {
  return ::RunCommandLine(argc, argv, [openCalculator](const std::string& keys) {
    return openCalculator(keys.data(), keys.size());
  });
}

constexpr CommandsModule kCommands{Run};

}  // namespace
}  // namespace cli

KALPORE2_MODULE_ENTRY(cli::CommandsModule, cli::kCommands)
