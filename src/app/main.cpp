// kalpore2: the calculator's entry point. It owns the session for the life of the
// process and runs the calculator on the user's terminal; given arguments, it runs the
// command line from its module.
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "cli/commands_module.h"
#include "cli/exit_status.h"
#include "console/terminal_program.h"
#include "model/session.h"
#include "modules/module_loader.h"

namespace {

// The calculator on the user's terminal, with the `size` keys at `keys` typed ahead.
// An exception that nothing catches ends the process, as it would from main.
int RunCalculatorOnTerminal(const char* keys, std::size_t size) noexcept {
  CalculatorSession session;
  return RunOnTerminal([&session](Console& console) { return RunCalculator(session, console); },
                       std::string(keys, size));
}

// The command line, from the commands module; a module that cannot be loaded is named,
// with the status of the others' (69).
int RunCommandLine(int argc, char** argv) {
  const cli::CommandsModule* commands = nullptr;
  try {
    commands = &modules::Load<cli::CommandsModule>(cli::kCommandsModuleName);
  } catch (const modules::ModuleUnavailable& failure) {
    std::fprintf(stderr, "kalpore2: %s\n", failure.what());
    return cli::ToInt(cli::ExitStatus::kUnavailable);
  }
  return commands->run(argc, argv, RunCalculatorOnTerminal);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return RunCommandLine(argc, argv);
  return RunCalculatorOnTerminal("", 0);
}
