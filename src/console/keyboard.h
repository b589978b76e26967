#pragma once

#include <optional>

#include "console/screen_model.h"
#include "console/special_keys.h"

/// One key press as the keyboard reports it.
struct KeyEvent {
  enum class Kind {
    Character,  ///< a key that produces a character (Enter is 13, Backspace 8, Escape 27)
    Special,    ///< a key without a character
    Break,      ///< the break key (Ctrl-C)
  };
  Kind kind = Kind::Character;
  char character = 0;
  SpecialKey special = SpecialKey::Up;

  static KeyEvent Char(char c) { return {Kind::Character, c, SpecialKey::Up}; }
  static KeyEvent Key(SpecialKey k) { return {Kind::Special, 0, k}; }
  static KeyEvent BreakKey() { return {Kind::Break, 0, SpecialKey::Up}; }
};

/// Where keys come from: the terminal, or a script in the tests. Before it waits, a
/// keyboard shows the screen as it stands (the terminal repaints what changed).
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual KeyEvent NextKey(const ScreenModel& screen) = 0;
  /// The next key if it is already there, without taking it and without waiting;
  /// nothing when none is, or when this keyboard cannot tell.
  virtual std::optional<KeyEvent> WaitingKey() { return std::nullopt; }
};
