#pragma once

#include <cstddef>
#include <string>

#include "console/keyboard.h"

/// A keyboard that hands out keys typed ahead, one character each, before it passes on
/// to another: the calculator opened on values behaves as if the user had typed them,
/// and since no key waits for the screen in between, nothing is shown until the keys
/// typed ahead are used up.
class TypedAheadKeyboard final : public Keyboard {
 public:
  TypedAheadKeyboard(Keyboard& rest, std::string typed) : rest_(rest), typed_(std::move(typed)) {}

  KeyEvent NextKey(const ScreenModel& screen) override {
    if (next_ < typed_.size()) return KeyEvent::Char(typed_[next_++]);
    return rest_.NextKey(screen);
  }

 private:
  Keyboard& rest_;
  std::string typed_;
  std::size_t next_ = 0;
};
