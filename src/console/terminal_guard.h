#pragma once

#include <string_view>

// The one owner of the process's signals while the terminal is in the program's modes,
// and of what a crash needs to give the terminal back. There is at most one at a time:
// signal handlers reach it through globals, since a handler cannot reach an object.
//
// - Every signal whose default action ends the process, crashes aside, is only recorded;
//   the key wait, which polls, takes it and ends the program in order.
// - Crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP) restore the
//   terminal at once, on a stack of their own, with async-signal-safe calls, then go on
//   to the previous handler or the default action.
// - SIGTSTP from outside, SIGCONT and SIGWINCH are recorded for the key wait, which
//   suspends as Ctrl-Z does, takes the terminal back or follows the new size.
// - An exception that nothing caught gives the terminal back before the report.
// The destructor puts every handler back as it was.
class TerminalGuard {
 public:
  TerminalGuard();  ///< throws std::logic_error when another one exists
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  /// Keeps the terminal's modes as they are now, for a crash to restore.
  void KeepModes();
  /// The bytes that a crash writes to put the terminal's attributes, cursor and keypad
  /// back (at most 128 are kept).
  void KeepResetBytes(std::string_view bytes);
  /// What an exception that nothing caught calls first to give the terminal back; the
  /// crash restore when none is set.
  void SetUncaughtRestore(void (*restore)());

  /// The ending signal that arrived since the last call, or 0.
  int TakeEndingSignal();
  /// Whether SIGTSTP came from outside since the last call.
  bool TakeStop();
  /// Whether SIGCONT came since the last call.
  bool TakeContinue();
  /// Whether the window's size changed since the last call.
  bool TakeResize();

  /// Stops the whole process group, as the terminal's own Ctrl-Z would, and returns once
  /// it is continued.
  void StopAsShellProgramsDo();
};
