#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen_model.h"

/// Thrown when a script has no key left: the test has seen what it drove.
struct ScriptEnded {};

// A keyboard that plays back a script of keys. Tests append keys, run the code under
// test until the script ends, and read the screen model back.
class ScriptedKeyboard : public Keyboard {
 public:
  /// Each character as one key.
  ScriptedKeyboard& Type(std::string_view characters) {
    for (char c : characters) keys_.push_back(KeyEvent::Char(c));
    return *this;
  }
  /// A typed line: its characters, then Enter.
  ScriptedKeyboard& Line(std::string_view characters) {
    Type(characters);
    keys_.push_back(KeyEvent::Char(13));
    return *this;
  }
  ScriptedKeyboard& Press(SpecialKey key) {
    keys_.push_back(KeyEvent::Key(key));
    return *this;
  }
  ScriptedKeyboard& Break() {
    keys_.push_back(KeyEvent::BreakKey());
    return *this;
  }

  bool Finished() const { return keys_.empty(); }
  std::size_t Remaining() const { return keys_.size(); }
  /// How many times the program has waited for a key.
  int Waits() const { return waits_; }
  /// The screen as it stood at the last wait for a key.
  const ScreenModel& LastShown() const { return shown_; }

  std::optional<KeyEvent> WaitingKey() override {
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
  }

  KeyEvent NextKey(const ScreenModel& screen) override {
    ++waits_;
    shown_ = screen;
    if (keys_.empty()) throw ScriptEnded{};
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyEvent> keys_;
  ScreenModel shown_;
  int waits_ = 0;
};
