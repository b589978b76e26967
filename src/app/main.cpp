// kalpore2: the calculator's entry point. It owns the session for the life of the
// process and runs the calculator on the user's terminal.
#include "app/main_loop.h"
#include "cli/command_line.h"
#include "console/terminal_program.h"
#include "model/session.h"

int main(int argc, char** argv) {
  if (argc > 1) return RunCommandLine(argc, argv);
  CalculatorSession session;
  return RunOnTerminal([&session](Console& console) { return RunCalculator(session, console); });
}
