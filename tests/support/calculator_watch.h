#pragma once

// What must hold for the whole calculator whatever keys it is given, checked by a
// keyboard each time the program waits for a key and once more when it ends. Shared
// by the calculator fuzzer and the long random session of the test suite. A broken
// rule is thrown as InvariantBroken, naming the rule and the keys that led to it.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/regions.h"
#include "console/screen_model.h"

namespace watch {

/// Thrown by a watched keyboard when the program breaks one of the rules below.
struct InvariantBroken {
  std::string what;
};

/// Thrown by a watched keyboard when its keys run out.
struct KeysEnded {};

/// Whether the screen is checked for "inf" text: no result may ever show as infinity,
/// since the engine holds a value beyond the range of a double at the largest one.
/// KALPORE2_WATCH_INF=0 in the environment switches the check off, =1 on.
inline constexpr bool kCheckInfiniteTextByDefault = true;

inline bool CheckInfiniteText() {
  static const bool check = [] {
    const char* setting = std::getenv("KALPORE2_WATCH_INF");
    return setting ? std::string_view(setting) == "1" : kCheckInfiniteTextByDefault;
  }();
  return check;
}

// The checks themselves need no coverage feedback: a fuzzer learns nothing from them,
// and instrumenting them costs it most of its speed.
#if defined(__clang__)
#define KALPORE2_WATCH_UNINSTRUMENTED __attribute__((no_sanitize("coverage")))
#else
#define KALPORE2_WATCH_UNINSTRUMENTED
#endif

using colour::kBlack, colour::kBlue, colour::kRed;

/// The background of each row on one kind of screen.
struct Layout {
  const char* name;
  int rows[ScreenModel::kRows];
};

// The three screens the program can wait on: the introduction (red title row), the
// notes, and data entry with the results loop (blue parameter panel and hint rows).
// Row 25 is the red prompt or choice row on all three.
inline constexpr Layout kLayouts[] = {
    {"introduction", {kRed,   kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                      kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                      kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kRed}},
    {"notes", {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
               kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
               kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kRed}},
    {"data entry", {kBlue,  kBlue,  kBlue,  kBlue,  kBlue,  kBlue,  kBlack, kBlack, kBlack,
                    kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                    kBlack, kBlack, kBlack, kBlack, kBlue,  kBlue,  kRed}},
};

inline char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Where a row shows `word` ("nan" or "inf") in any case, the unit word "nano" aside;
/// or npos.
KALPORE2_WATCH_UNINSTRUMENTED inline std::size_t Shows(std::string_view row,
                                                       std::string_view word) {
  const bool nanWord = word == "nan";
  for (std::size_t at = 0; at + word.size() <= row.size(); ++at) {
    if (Lower(row[at]) != word[0]) continue;  // the common case, decided at once
    std::size_t same = 1;
    while (same < word.size() && Lower(row[at + same]) == word[same]) ++same;
    const bool nano = nanWord && at + 3 < row.size() && Lower(row[at + 3]) == 'o';
    if (same == word.size() && !nano) return at;
  }
  return std::string_view::npos;
}

/// What is wrong with a screen the program waits on, or nothing.
KALPORE2_WATCH_UNINSTRUMENTED inline std::string ScreenFault(const ScreenModel& screen) {
  constexpr int kColumns = ScreenModel::kColumns, kRows = ScreenModel::kRows;
  const bool inf = CheckInfiniteText();
  int backgrounds[kRows];  // each row's background, or -1 where it has more than one
  std::string nonFinite;
  for (int row = 1; row <= kRows; ++row) {
    char text[kColumns];
    backgrounds[row - 1] = screen.CellAt(1, row).background;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.CellAt(column, row);
      if (cell.text > 15 || cell.background > 7)
        return "colour out of range at column " + std::to_string(column) + ", row " +
               std::to_string(row);
      if (cell.background != backgrounds[row - 1]) backgrounds[row - 1] = -1;
      text[column - 1] = cell.character;
    }
    // Row 25 is left out: it echoes whatever the user types at a prompt.
    const std::string_view shown(text, kColumns);
    std::size_t at = Shows(shown, "nan");
    if (at == std::string_view::npos && inf) at = Shows(shown, "inf");
    if (row < kRows && at != std::string_view::npos && nonFinite.empty())
      nonFinite = "non-finite text on row " + std::to_string(row) + ", column " +
                  std::to_string(at + 1) + ": \"" + screen.RowTextTrimmed(row) + "\"";
  }
  bool known = false;
  for (const Layout& layout : kLayouts)
    known = known || std::equal(std::begin(backgrounds), std::end(backgrounds), layout.rows);
  if (!known) return "the row backgrounds match no screen of the program";
  return nonFinite;
}

/// How a key reads in a report.
inline std::string Describe(const KeyEvent& key) {
  switch (key.kind) {
    case KeyEvent::Kind::Break:
      return "<Break>";
    case KeyEvent::Kind::Special:
      return "<scan " + std::to_string(static_cast<unsigned char>(ScanCode(key.special))) + ">";
    case KeyEvent::Kind::Character:
      break;
  }
  const auto c = static_cast<unsigned char>(key.character);
  if (c == 13) return "<Enter>\n";
  if (c >= ' ' && c <= '~') return std::string(1, key.character);
  // By append: a literal + a temporary string sets off g++ 12's false -Wrestrict.
  return std::string("<").append(std::to_string(c)).append(">");
}

inline bool QuitsAsQ(const KeyEvent& key) {
  const char c = key.kind == KeyEvent::Kind::Special     ? ScanCode(key.special)
                 : key.kind == KeyEvent::Kind::Character ? key.character
                                                         : 0;
  return c == 'Q' || c == 'q';
}

// A keyboard that checks the screen before it hands out each key, and keeps the last
// keys for the report. Subclasses say where the keys come from.
class WatchedKeyboard : public Keyboard {
 public:
  KeyEvent NextKey(const ScreenModel& screen) final {
    if (last_.kind == KeyEvent::Kind::Break && sent_ > 0)
      Fail("the program went on after the break key");
    if (const std::string fault = ScreenFault(screen); !fault.empty()) Fail(fault);
    last_ = Next(screen);
    ++sent_;
    recent_.push_back(last_);
    if (recent_.size() > kRecentKeys) recent_.pop_front();
    return last_;
  }

  /// Checks how the program ended: 0 only after Q, with the screen left blank in light
  /// grey on black; 255 only after the break key; nothing else.
  void Ended(int status, const ScreenModel& screen) {
    if (status == kExitBreak) {
      if (last_.kind != KeyEvent::Kind::Break || sent_ == 0)
        Fail("exit status 255 without the break key");
      return;
    }
    if (status != kExitQuit) Fail("exit status " + std::to_string(status));
    if (sent_ == 0 || !QuitsAsQ(last_)) Fail("exit status 0 without a Q");
    for (int row = 1; row <= ScreenModel::kRows; ++row)
      for (int column = 1; column <= ScreenModel::kColumns; ++column)
        if (!(screen.CellAt(column, row) == Cell{' ', colour::kLightGray, colour::kBlack}))
          Fail("the screen is not blank light grey on black after Q");
  }

  /// Starts the record of a new run of the calculator.
  void Restarted() {
    last_ = KeyEvent::Char(0);
    sent_ = 0;
    recent_.clear();
  }

  long KeysSent() const { return sent_; }

  [[noreturn]] void Fail(const std::string& what) const {
    std::string keys;
    for (const KeyEvent& key : recent_) keys += Describe(key);
    throw InvariantBroken{what + "\nafter " + std::to_string(sent_) + " keys, the last ones:\n" +
                          keys};
  }

 protected:
  /// The next key; throws KeysEnded when there is none.
  virtual KeyEvent Next(const ScreenModel& screen) = 0;

 private:
  static constexpr std::size_t kRecentKeys = 400;
  KeyEvent last_ = KeyEvent::Char(0);
  long sent_ = 0;
  std::deque<KeyEvent> recent_;
};

}  // namespace watch
