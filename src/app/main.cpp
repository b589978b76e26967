// kalpore2: the calculator's entry point. It owns the one calculator state for the life
// of the process and runs the calculator on the user's terminal.
#include "app/calculator_state.h"
#include "app/main_loop.h"
#include "cli/command_line.h"
#include "console/terminal_program.h"

int main(int argc, char** argv) {
  if (argc > 1) return RunCommandLine(argc, argv);
  CalculatorState state;
  return RunOnTerminal([&state](Console& console) { RunCalculator(state, console); });
}
