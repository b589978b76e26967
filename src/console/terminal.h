#pragma once

#include <memory>
#include <string>

#include "console/keyboard.h"
#include "console/screen_model.h"

/// Thrown out of NextKey when SIGTERM or SIGHUP arrives: the entry point restores the
/// terminal and ends the program by that signal.
struct TerminalSignal {
  int signal;
};

// The user's terminal, through ncurses: presents the screen model (repainting only what
// changed, once per wait for a key), keeps the terminal's cursor on the model's, and
// reads the keyboard. It owns every terminal mode it changes and restores them on
// every way out.
class Terminal final : public Keyboard {
 public:
  /// Why the calculator cannot run on this standard input and output (not a terminal,
  /// a terminal type that cannot position the cursor ...), or empty when it can.
  static std::string Unusable();

  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  KeyEvent NextKey(const ScreenModel& screen) override;

  /// Shows the last screen and gives the terminal back. After the quit key (status 0)
  /// the cursor is left at the top-left of the blank screen; otherwise where the
  /// model's cursor is.
  void Finish(const ScreenModel& screen, int status);

 private:
  struct Session;  ///< the running curses session: everything that names curses
  /// Curses starts with the first presentation, so that nothing is drawn before it.
  Session& Started();
  std::unique_ptr<Session> session_;
};
