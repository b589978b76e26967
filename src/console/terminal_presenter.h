#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/screen_model.h"
#include "console/screen_update.h"

/// Thrown when curses cannot start on a terminal that looked usable: the program says
/// why in one line and ends with status 1.
struct TerminalUnavailable {
  std::string why;
};

// The one door to curses: starts it on the user's terminal, writes screen updates out,
// follows the window's size and gives the terminal back. It decides nothing: what to
// draw comes from UpdateBetween, when to draw from the terminal's key wait.
//
// The screen is presented on the terminal's normal screen (not the alternate one), so
// that what the program leaves at exit is what the user goes on seeing. Curses is given
// a screen no larger than 80 x 25, whatever the window's size: that is all that is ever
// drawn, and a huge window would cost curses memory for nothing, or crash it.
class TerminalPresenter {
 public:
  /// Why curses cannot run on this standard input and output (not a terminal, a
  /// terminal type that cannot position the cursor ...), or empty when it can.
  static std::string Unusable();
  /// Gives the terminal back if curses is running: for an exception that nothing caught.
  static void EndAnyRunning();

  /// Starts curses; without `colour` the screen is shown as on a terminal without colours.
  explicit TerminalPresenter(bool colour);
  ~TerminalPresenter();
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  /// The terminal's own bytes that put attributes, cursor and keypad back to normal.
  std::string ResetBytes() const;

  /// Whether the window holds the whole 80 x 25 screen.
  bool Fits() const;
  void Show(const ScreenUpdate& update);
  /// What a window too small for the screen shows instead.
  void ShowSizeMessage();
  /// Blanks the whole window, cursor at the top-left.
  void ShowBlank();
  /// The next Show repaints the whole terminal, whatever curses believes it shows.
  void RepaintAll();
  /// Reads the window's size again (after SIGWINCH).
  void FollowWindowSize();

  /// Gives the terminal back to the shell, for a stop; the next Show takes it again.
  void GiveBack();
  /// Gives the terminal back for good, the cursor left there when given.
  void End(std::optional<Position> cursor);
  /// Lets go of the terminal without touching it: it already belongs to someone else.
  void Abandon();

 private:
  struct Curses;  ///< everything that names curses
  std::unique_ptr<Curses> curses_;
};
