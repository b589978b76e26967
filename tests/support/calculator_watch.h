#pragma once

// What must hold for the whole calculator whatever keys it is given, checked by a
// keyboard each time the program waits for a key and once more when it ends. Shared
// by the calculator fuzzer and the long random session of the test suite. A broken
// rule is thrown as InvariantBroken, naming the rule and the keys that led to it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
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
// and instrumenting them costs it most of its speed. An inline function is not inlined
// into one with other sanitizer settings, so the checks call no inline helper that is
// not marked the same (not even ScreenModel::CellAt or Cell's ==) in their loops.
#if defined(__clang__)
#define KALPORE2_WATCH_UNINSTRUMENTED \
  __attribute__((no_sanitize("coverage", "address", "undefined")))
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

KALPORE2_WATCH_UNINSTRUMENTED inline char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Where lower-case text shows `word` ("nan" or "inf"), the unit word "nano" aside; or
/// npos. A plain loop: a library call from here would be an instrumented one.
KALPORE2_WATCH_UNINSTRUMENTED inline std::size_t FindLowered(const char* text, std::size_t size,
                                                             const char* word) {
  const bool nanWord = word[0] == 'n';
  for (std::size_t at = 0; at + 3 <= size; ++at) {
    if (text[at] != word[0] || text[at + 1] != word[1] || text[at + 2] != word[2]) continue;
    const bool nano = nanWord && at + 3 < size && text[at + 3] == 'o';
    if (!nano) return at;
  }
  return std::string_view::npos;
}

/// Where a row shows `word` ("nan" or "inf") in any case, the unit word "nano" aside;
/// or npos.
inline std::size_t Shows(std::string_view row, std::string_view word) {
  std::string lowered(row);
  for (char& c : lowered) c = Lower(c);
  return FindLowered(lowered.data(), lowered.size(), std::string(word).c_str());
}

/// Where the first cell of a row breaks the colour ranges (text 0-15, background 0-7),
/// or npos.
KALPORE2_WATCH_UNINSTRUMENTED inline std::size_t ColourOutOfRange(const Cell* row) {
  for (std::size_t column = 0; column < ScreenModel::kColumns; ++column)
    if (row[column].text > 15 || row[column].background > 7) return column;
  return std::string_view::npos;
}

KALPORE2_WATCH_UNINSTRUMENTED inline std::uint32_t Byte(char c) {
  return static_cast<unsigned char>(c);
}

/// Whether lower-case text of a row, with one cell more after it, shows "nan" (not
/// "nano") or, with `inf`, "inf". Each column is one load of the four characters from it
/// on, compared whole, and no branch: a row costs a few hundred instructions.
KALPORE2_WATCH_UNINSTRUMENTED inline bool ShowsNonFinite(const char* text, bool inf) {
  constexpr std::uint32_t kThree = 0xFFFFFF;
  constexpr auto kNan = static_cast<std::uint32_t>('n' | 'a' << 8 | 'n' << 16);
  constexpr auto kInf = static_cast<std::uint32_t>('i' | 'n' << 8 | 'f' << 16);
  const std::uint32_t infinity = inf ? kInf : ~0u;  // ~0 matches no three characters
  unsigned found = 0;
  for (int at = 0; at + 3 <= ScreenModel::kColumns; ++at) {
    // The characters at, at + 1, at + 2 and at + 3, the first in the low byte.
    const std::uint32_t four = Byte(text[at]) | Byte(text[at + 1]) << 8 | Byte(text[at + 2]) << 16 |
                               Byte(text[at + 3]) << 24;
    const std::uint32_t three = four & kThree;
    found |= static_cast<unsigned>(three == kNan) & static_cast<unsigned>((four >> 24) != 'o');
    found |= static_cast<unsigned>(three == infinity);
  }
  return found != 0;
}

/// The rows of the last screen checked that kept every rule, so that a row that has not
/// changed since is not checked again: most keys change a row or two.
struct CheckedRows {
  Cell cells[ScreenModel::kRows][ScreenModel::kColumns];
  int backgrounds[ScreenModel::kRows];  ///< each row's background, or -1 for several
  bool kept[ScreenModel::kRows] = {};
};

/// Whether two rows of cells are the same, compared byte by byte.
KALPORE2_WATCH_UNINSTRUMENTED inline bool SameRow(const Cell* row, const Cell* other) {
  static_assert(sizeof(Cell) == 3, "a cell is its three bytes, without padding");
  const auto* bytes = reinterpret_cast<const unsigned char*>(row);
  const auto* otherBytes = reinterpret_cast<const unsigned char*>(other);
  unsigned differ = 0;
  for (std::size_t at = 0; at < ScreenModel::kColumns * sizeof(Cell); ++at)
    differ |= bytes[at] ^ otherBytes[at];
  return differ == 0;
}

/// What is wrong with a screen the program waits on, or nothing. Checked before every
/// key, so each changed row is read in one pass without a call per cell, and the rows
/// that `checked` holds unchanged are not read again.
KALPORE2_WATCH_UNINSTRUMENTED inline std::string ScreenFault(const ScreenModel& screen,
                                                             CheckedRows& checked) {
  constexpr int kColumns = ScreenModel::kColumns, kRows = ScreenModel::kRows;
  constexpr std::size_t npos = std::string_view::npos;
  const bool inf = CheckInfiniteText();
  // The screen's cells are one array, row after row, from column 1 of row 1.
  const Cell* cells = &screen.CellAt(1, 1);
  int nonFiniteRow = 0;
  std::size_t nonFiniteAt = npos;
  for (int row = 0; row < kRows; ++row) {
    const Cell* line = cells + row * kColumns;
    if (checked.kept[row] && SameRow(line, checked.cells[row])) continue;
    checked.kept[row] = false;
    // Without branches, so that the compiler does a row in a few vector steps.
    char text[kColumns + 1];
    text[kColumns] = 0;  // ends "nan" in the last columns as not "nano"
    unsigned outOfRange = 0, mixed = 0;
    const unsigned background = line[0].background;
    for (int column = 0; column < kColumns; ++column) {
      const Cell cell = line[column];
      outOfRange |= (cell.text & ~15u) | (cell.background & ~7u);
      mixed |= cell.background ^ background;
      const auto c = static_cast<unsigned char>(cell.character);
      text[column] = static_cast<char>(c | (static_cast<unsigned>(c - 'A') < 26u) << 5);
    }
    if (outOfRange != 0)
      return "colour out of range at column " + std::to_string(ColourOutOfRange(line) + 1) +
             ", row " + std::to_string(row + 1);
    checked.backgrounds[row] = mixed != 0 ? -1 : static_cast<int>(background);
    // Row 25 is left out: it echoes whatever the user types at a prompt.
    if (row + 1 < kRows && ShowsNonFinite(text, inf)) {
      if (nonFiniteRow == 0) {
        nonFiniteAt = FindLowered(text, kColumns, "nan");
        if (nonFiniteAt == npos) nonFiniteAt = FindLowered(text, kColumns, "inf");
        nonFiniteRow = row + 1;
      }
      continue;
    }
    for (int column = 0; column < kColumns; ++column) checked.cells[row][column] = line[column];
    checked.kept[row] = true;
  }
  bool known = false;
  for (const Layout& layout : kLayouts) {
    bool same = true;
    for (int row = 0; row < kRows; ++row)
      same = same && checked.backgrounds[row] == layout.rows[row];
    known = known || same;
  }
  if (!known) return "the row backgrounds match no screen of the program";
  if (nonFiniteRow == 0) return {};
  return "non-finite text on row " + std::to_string(nonFiniteRow) + ", column " +
         std::to_string(nonFiniteAt + 1) + ": \"" + screen.RowTextTrimmed(nonFiniteRow) + "\"";
}

/// Whether every cell is a blank in light grey on black, as the program leaves it.
KALPORE2_WATCH_UNINSTRUMENTED inline bool BlankLightGrey(const ScreenModel& screen) {
  const Cell* cells = &screen.CellAt(1, 1);
  bool blank = true;
  for (int at = 0; at < ScreenModel::kColumns * ScreenModel::kRows; ++at)
    blank = blank && cells[at].character == ' ' && cells[at].text == colour::kLightGray &&
            cells[at].background == colour::kBlack;
  return blank;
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
    if (const std::string fault = ScreenFault(screen, checked_); !fault.empty()) Fail(fault);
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
    if (!BlankLightGrey(screen)) Fail("the screen is not blank light grey on black after Q");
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
  CheckedRows checked_;
};

}  // namespace watch
