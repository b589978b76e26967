// kalpore2: the calculator's entry point. It owns the session for the life of the
// process and runs the calculator on the user's terminal.
#include <string>

#include "app/main_loop.h"
#include "cli/command_line.h"
#include "console/terminal_program.h"
#include "model/session.h"

namespace {

// The calculator on the user's terminal, with `typedAhead` as keys typed before the first.
int RunCalculatorOnTerminal(const std::string& typedAhead) {
  CalculatorSession session;
  return RunOnTerminal([&session](Console& console) { return RunCalculator(session, console); },
                       typedAhead);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return RunCommandLine(argc, argv, RunCalculatorOnTerminal);
  return RunCalculatorOnTerminal({});
}
