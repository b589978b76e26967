#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"

// Turns the bytes that a terminal sends into the console's keys, with no terminal at
// all: bytes and the time they arrived go in, key events come out.
//
// Characters come out as themselves (Enter as 13, Backspace as 8; one beyond ASCII as
// its code page character, console/code_page.h); Ctrl-C is the break
// key; Ctrl-Z comes out as its character 26 for the terminal to act on. Key sequences
// (ESC [ ..., ESC O ..., and their 8-bit forms) are looked up in one table of the
// sequences that xterm, screen, tmux, the Linux console, rxvt and vt100 send, whatever
// TERM says: the arrows, the editing keys and F1 to F12 become keys without a character,
// and the numeric keypad in application mode gives its characters. Any other complete
// control sequence, mouse report or control string (OSC, DCS ...) is swallowed whole.
// Escape followed at once by a character is Alt with that character: one key without a
// character that no screen takes. An Escape with nothing behind it within the key delay
// is the Escape key, and the key after it acts as itself: a terminal sends ESC and a
// letter microseconds apart, a person seconds apart.
//
// After ESC [ and ESC O, and inside a control string, the rest is waited for as long as
// the sequence delay, so that a sequence split by a slow link is still one key. Once
// parameter bytes have come (ESC [ 2 2 ...), a pause of the key delay ends it: the bytes
// were Alt with [ or O and the characters typed after it. rxvt's ESC [ 7 $, ESC [ 7 ^ and
// ESC [ 7 @ (Shift, Ctrl and Ctrl+Shift with an editing or function key) end with their
// $, ^ or @, and are swallowed as other keys with modifiers are.
//
// ESC P, ESC ], ESC X, ESC ^ and ESC _ open control strings but are also Alt with P, ],
// X, ^ and _. A string is held back until it ends with BEL or ST (ESC \ or 0x9C) and is
// then swallowed. If the Escape delay passes first, another control character comes, or
// it grows past kMaxStringBytes, it was Alt with that character, and the bytes behind
// it are decoded again as typed, in order. An 8-bit introducer (0x9D ...) that ends so is
// dropped, as other stray 8-bit controls are, and its bytes are decoded again likewise.
class KeyDecoder {
 public:
  /// How long the next byte of a key is waited for.
  struct Delays {
    /// After a lone Escape, and after the parameter bytes of a sequence: the 100 ms that
    /// editors take, far above the microseconds between a terminal's bytes and far below
    /// the time between two keys a person presses.
    std::chrono::milliseconds key{100};
    /// After ESC [ or ESC O, and inside a control string: long enough for the bytes of an
    /// arrow key over a slow link.
    std::chrono::milliseconds sequence{1000};
  };

  /// The longest string body held back. Reports sent unasked (a window title, a colour,
  /// a DECRQSS reply) are well under 100 bytes; a longer run came from the keyboard, and
  /// the cap bounds what one Alt key can hold back.
  static constexpr std::size_t kMaxStringBytes = 4096;

  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  /// The delays for the user's ESCDELAY setting (milliseconds, as curses reads it, or
  /// nullptr when unset): it replaces the key delay after a lone Escape, and lengthens the
  /// sequence delay when it is longer. A setting that is not a count, or is beyond an int, is
  /// ignored.
  static Delays DelaysFor(const char* escDelay);

  explicit KeyDecoder(Delays delays) : delays_(delays) {}

  /// Takes bytes that arrived at `now`. A sequence left waiting for longer than its
  /// delay is ended first.
  void Take(std::string_view bytes, Time now);
  /// Ends a sequence whose next byte has not come within its delay by `now`.
  void Wait(Time now);
  /// When Wait will end the sequence that is waiting for its next byte, if one is.
  std::optional<Time> Deadline() const;

  /// The next key decoded and not yet taken.
  std::optional<KeyEvent> NextKey();
  /// The same key, left in place.
  std::optional<KeyEvent> PeekKey() const {
    return keys_.empty() ? std::nullopt : std::optional(keys_.front());
  }
  bool HasKey() const { return !keys_.empty(); }

 private:
  enum class State { Ground, Escape, Csi, Ss3, String, StringEscape, Mouse, Utf8 };

  void Byte(std::uint8_t byte);
  void Ground(std::uint8_t byte);
  void Control1(std::uint8_t code);
  void Escape(std::uint8_t byte);
  void Sequence(std::uint8_t byte);
  void InString(std::uint8_t byte);
  void EndAsTyped();
  /// How long the state waits for its next byte.
  std::chrono::milliseconds Delay() const;
  void Replay();
  void Utf8(std::uint8_t byte);
  void Start(State state, std::string_view introducer);
  void Reset() {
    state_ = State::Ground;
    length_ = 0;
    body_.clear();
    escapeIntroduced_ = false;
    afterAlt_ = false;
  }
  static bool IsSequence(State state) {
    return state == State::Csi || state == State::Ss3 || state == State::Mouse;
  }
  std::string_view Sequence() const { return {sequence_.data(), length_}; }

  Delays delays_;
  std::deque<KeyEvent> keys_;
  State state_ = State::Ground;
  /// The bytes of the sequence so far, from its ESC; longer ones are still swallowed
  /// whole, but no longer looked up.
  std::array<char, 16> sequence_{};
  std::size_t length_ = 0;
  /// The bytes of a control string or a sequence after its introducer, until it is
  /// known to be one.
  std::string body_;
  /// Whether the sequence or string began with ESC (rather than an 8-bit introducer), so
  /// that a sequence that turns out to be typed was Alt with that character.
  bool escapeIntroduced_ = false;
  /// Bytes of a string that turned out to be typed, still to be decoded, oldest first.
  std::deque<char> replay_;
  int remaining_ = 0;      ///< bytes still to come of a mouse report or a UTF-8 character
  bool afterAlt_ = false;  ///< the UTF-8 character being read is the one of an Alt key
  char32_t codePoint_ = 0;
  Time last_{};  ///< when the last byte of the waiting sequence came
};
