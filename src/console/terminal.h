#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/key_decoder.h"
#include "console/keyboard.h"
#include "console/screen_model.h"
#include "console/terminal_guard.h"
#include "console/terminal_presenter.h"

/// Thrown out of NextKey when a signal that ends the program arrives (SIGTERM, SIGHUP
/// ...): the entry point restores the terminal and ends the program by that signal.
struct TerminalSignal {
  int signal;
};

// The user's terminal: reads the keyboard's bytes and decodes them, presents the screen
// model (only what changed, and only when no key is waiting), keeps the terminal's cursor
// on the model's, and acts on the signals of job control and of the window's size. It
// owns every terminal mode it changes and restores them on every way out.
class Terminal final : public Keyboard {
 public:
  /// Why the calculator cannot run on this standard input and output (not a terminal,
  /// a terminal type that cannot position the cursor ...), or empty when it can.
  static std::string Unusable();

  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  /// The next key. Keys already typed are handed out without presenting the screen in
  /// between, so that a paste or a held key does not wait for the terminal.
  KeyEvent NextKey(const ScreenModel& screen) override;
  /// A key already typed, read from the keyboard if none is decoded yet, without waiting.
  std::optional<KeyEvent> WaitingKey() override;

  /// Shows the last screen and gives the terminal back. After the quit key (status 0)
  /// the screen is blank and the cursor at its top-left; otherwise the cursor is where
  /// the model's cursor is.
  void Finish(const ScreenModel& screen, int status);

 private:
  /// Curses starts with the first presentation, so that nothing is drawn before it.
  TerminalPresenter& Started();
  void Present(const ScreenModel& screen);
  /// Forgets what the terminal shows, so that the next presentation draws it all.
  void RepaintAll();
  /// Gives the terminal back and stops until continued.
  void Suspend();
  /// Acts on the signals recorded since the last look; true when the screen is to be
  /// presented again.
  bool HandleSignals();
  /// Reads what the keyboard has sent, waiting up to `timeoutMs` for it.
  void ReadKeyboard(int timeoutMs);

  TerminalGuard guard_;
  KeyDecoder decoder_;
  bool colour_;
  std::unique_ptr<TerminalPresenter> presenter_;
  /// What the terminal shows, when known.
  std::optional<ScreenModel> shown_;
  bool finished_ = false;
};
