#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen_model.h"

/// a to z become A to Z; every other character comes back unchanged.
char UpperCase(char character);

class Console;

/// Reads keys, each upper-cased, until one of `keySet` (upper-case characters) arrives,
/// and returns it. Other keys are read over silently; the zero that comes before a scan
/// code belongs to no key set.
char ReadKeyOf(Console& console, std::string_view keySet);

// The console operations that the screens use: output into the current region of the
// screen model, single keys, typed lines, and the keyboard input stream from which the
// prompts read numbers. The keyboard behind it is the terminal or a test script.
class Console {
 public:
  /// The longest line that Read line takes.
  static constexpr std::size_t kLongestLine = 127;

  explicit Console(Keyboard& keyboard) : keyboard_(keyboard) {}

  void SelectRegion(int left, int top, int right, int bottom) {
    screen_.SelectRegion(left, top, right, bottom);
  }
  void SetTextColour(int colour) { screen_.SetTextColour(colour); }
  void SetBackground(int colour) { screen_.SetBackground(colour); }
  void ClearRegion() { screen_.ClearRegion(); }
  void PositionCursor(int column, int row) { screen_.PositionCursor(column, row); }
  void WriteText(std::string_view text) { screen_.WriteText(text); }
  void WriteNumber(double value, int width, int decimals);
  void LineEnd() { screen_.LineEnd(); }

  /// The next key, without echo. A key without a character gives a zero character, and
  /// the next call gives its scan code without waiting. The break key ends the program.
  char ReadKey();

  /// What the next ReadKey would give at once, without taking it: the character of a
  /// key already typed (a zero for a key without one, its scan code after the zero),
  /// or nothing when no key is waiting or the keyboard cannot tell.
  std::optional<char> WaitingKey();

  /// One typed line, echoed at the cursor in the current region and colours. Backspace
  /// takes back the last character; Enter writes a line end and ends the line. Printable
  /// characters are taken, ASCII and the code page's beyond it, up to kLongestLine.
  std::string ReadLine();

  /// The keyboard input stream: the next character of the typed lines, each ending in
  /// '\n', without taking it. A new line is read when the stream is used up.
  char PeekInput();
  /// Takes the character that PeekInput shows.
  void TakeInput();

  /// Ends the program with that exit status, by unwinding to the entry point.
  [[noreturn]] void EndProgram(int status);

  const ScreenModel& Screen() const { return screen_; }

 private:
  KeyEvent NextKey() { return keyboard_.NextKey(screen_); }
  /// The break key: "^C" and a line end at the cursor, then the program ends with 255.
  [[noreturn]] void Break();

  Keyboard& keyboard_;
  ScreenModel screen_;
  char pendingScanCode_ = 0;
  bool scanCodePending_ = false;
  std::string input_;
  std::size_t inputPosition_ = 0;
};
