// kalpore2: the calculator's entry point. It owns the one calculator state, the
// terminal and the console, and is the one place where the program ends.
#include <csignal>
#include <cstdio>

#include "app/calculator_state.h"
#include "app/main_loop.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/terminal.h"

int main() {
  if (const std::string why = Terminal::Unusable(); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }

  Terminal terminal;
  Console console(terminal);
  CalculatorState state;
  try {
    RunCalculator(state, console);
  } catch (const ProgramEnd& end) {
    terminal.Finish(console.Screen(), end.status);
    return end.status;
  } catch (const TerminalSignal& signalled) {
    terminal.Finish(console.Screen(), signalled.signal);
    std::signal(signalled.signal, SIG_DFL);
    std::raise(signalled.signal);
  }
  return 1;
}
