#include "console/terminal_program.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "console/program_end.h"
#include "console/terminal.h"
#include "console/typed_ahead.h"

int RunOnTerminal(const std::function<int(Console&)>& program) {
  return RunOnTerminal(program, {});
}

int RunOnTerminal(const std::function<int(Console&)>& program, const std::string& typedAhead) {
  if (const std::string why = Terminal::Unusable(); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }

  try {
    Terminal terminal;
    TypedAheadKeyboard keyboard(terminal, typedAhead);
    Console console(keyboard);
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
