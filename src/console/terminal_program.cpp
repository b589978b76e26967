#include "console/terminal_program.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "console/program_end.h"
#include "console/terminal.h"

int RunOnTerminal(const std::function<int(Console&)>& program) {
  if (const std::string why = Terminal::Unusable(); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }

  try {
    Terminal terminal;
    Console console(terminal);
    try {
      const int status = program(console);
      terminal.Finish(console.Screen(), status);
      return status;
    } catch (const ProgramEnd& end) {
      terminal.Finish(console.Screen(), end.status);
      return end.status;
    } catch (const TerminalSignal& signalled) {
      terminal.Finish(console.Screen(), signalled.signal);
      std::signal(signalled.signal, SIG_DFL);
      std::raise(signalled.signal);
    }
  } catch (const TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "%s\n", unavailable.why.c_str());
  }
  return 1;  // curses could not start
}
