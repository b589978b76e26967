#include "console/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "console/code_page.h"

namespace {

constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kDelete = 127;
/// The 8-bit string terminator, which ends OSC, DCS and the other control strings.
constexpr std::uint8_t kStringTerminator = 0x9C;

struct KnownSequence {
  std::string_view bytes;
  KeyEvent key;
};

constexpr KeyEvent Special(SpecialKey key) {
  return {KeyEvent::Kind::Special, 0, key};
}
constexpr KeyEvent Character(char c) {
  return {KeyEvent::Kind::Character, c, SpecialKey::Up};
}

// The sequences of the keys the console knows. Terminals differ (tmux sends ESC [ 1 ~
// for Home whatever TERM says, rxvt ESC [ 11 ~ for F1, the Linux console ESC [ [ A), so
// every form is listed. The keypad's application mode (ESC O p ... ESC O y and so on) is
// where curses' keypad mode leaves it; its keys give the characters printed on them.
constexpr std::array kKnownSequences = {
    KnownSequence{"\033[A", Special(SpecialKey::Up)},
    KnownSequence{"\033[B", Special(SpecialKey::Down)},
    KnownSequence{"\033[C", Special(SpecialKey::Right)},
    KnownSequence{"\033[D", Special(SpecialKey::Left)},
    KnownSequence{"\033OA", Special(SpecialKey::Up)},
    KnownSequence{"\033OB", Special(SpecialKey::Down)},
    KnownSequence{"\033OC", Special(SpecialKey::Right)},
    KnownSequence{"\033OD", Special(SpecialKey::Left)},
    KnownSequence{"\033[H", Special(SpecialKey::Home)},
    KnownSequence{"\033[F", Special(SpecialKey::End)},
    KnownSequence{"\033OH", Special(SpecialKey::Home)},
    KnownSequence{"\033OF", Special(SpecialKey::End)},
    KnownSequence{"\033[1~", Special(SpecialKey::Home)},
    KnownSequence{"\033[4~", Special(SpecialKey::End)},
    KnownSequence{"\033[7~", Special(SpecialKey::Home)},
    KnownSequence{"\033[8~", Special(SpecialKey::End)},
    KnownSequence{"\033[2~", Special(SpecialKey::Insert)},
    KnownSequence{"\033[3~", Special(SpecialKey::Delete)},
    KnownSequence{"\033[5~", Special(SpecialKey::PageUp)},
    KnownSequence{"\033[6~", Special(SpecialKey::PageDown)},
    KnownSequence{"\033OP", Special(SpecialKey::F1)},
    KnownSequence{"\033OQ", Special(SpecialKey::F2)},
    KnownSequence{"\033OR", Special(SpecialKey::F3)},
    KnownSequence{"\033OS", Special(SpecialKey::F4)},
    KnownSequence{"\033[11~", Special(SpecialKey::F1)},
    KnownSequence{"\033[12~", Special(SpecialKey::F2)},
    KnownSequence{"\033[13~", Special(SpecialKey::F3)},
    KnownSequence{"\033[14~", Special(SpecialKey::F4)},
    KnownSequence{"\033[[A", Special(SpecialKey::F1)},
    KnownSequence{"\033[[B", Special(SpecialKey::F2)},
    KnownSequence{"\033[[C", Special(SpecialKey::F3)},
    KnownSequence{"\033[[D", Special(SpecialKey::F4)},
    KnownSequence{"\033[[E", Special(SpecialKey::F5)},
    KnownSequence{"\033[15~", Special(SpecialKey::F5)},
    KnownSequence{"\033[17~", Special(SpecialKey::F6)},
    KnownSequence{"\033[18~", Special(SpecialKey::F7)},
    KnownSequence{"\033[19~", Special(SpecialKey::F8)},
    KnownSequence{"\033[20~", Special(SpecialKey::F9)},
    KnownSequence{"\033[21~", Special(SpecialKey::F10)},
    KnownSequence{"\033[23~", Special(SpecialKey::F11)},
    KnownSequence{"\033[24~", Special(SpecialKey::F12)},
    KnownSequence{"\033Op", Character('0')},
    KnownSequence{"\033Oq", Character('1')},
    KnownSequence{"\033Or", Character('2')},
    KnownSequence{"\033Os", Character('3')},
    KnownSequence{"\033Ot", Character('4')},
    KnownSequence{"\033Ou", Character('5')},
    KnownSequence{"\033Ov", Character('6')},
    KnownSequence{"\033Ow", Character('7')},
    KnownSequence{"\033Ox", Character('8')},
    KnownSequence{"\033Oy", Character('9')},
    KnownSequence{"\033On", Character('.')},
    KnownSequence{"\033Ol", Character(',')},
    KnownSequence{"\033Ok", Character('+')},
    KnownSequence{"\033Om", Character('-')},
    KnownSequence{"\033Oj", Character('*')},
    KnownSequence{"\033Oo", Character('/')},
    KnownSequence{"\033OX", Character('=')},
    KnownSequence{"\033OM", Character(static_cast<char>(kEnter))},
};

const KnownSequence* Lookup(std::string_view bytes) {
  for (const KnownSequence& known : kKnownSequences) {
    if (known.bytes == bytes) return &known;
  }
  return nullptr;
}

/// Whether some known sequence goes on beyond these bytes (ESC [ [ is the start of the
/// Linux console's F1, although [ would end any other control sequence).
bool StartsKnownSequence(std::string_view bytes) {
  for (const KnownSequence& known : kKnownSequences) {
    if (known.bytes.size() > bytes.size() && known.bytes.substr(0, bytes.size()) == bytes) {
      return true;
    }
  }
  return false;
}

bool IsControl(std::uint8_t byte) {
  return byte < 0x20;
}

/// rxvt's editing and function keys with Shift (ESC [ 7 $, ESC [ 23 $): digits and a
/// dollar, which would otherwise be an intermediate byte waiting for a final one. Its
/// Ctrl and Ctrl+Shift forms end with ^ and @, final bytes already.
bool IsRxvtModifiedKey(std::string_view body) {
  if (body.size() < 2 || body.back() != '$') return false;
  return std::all_of(body.begin(), body.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

KeyDecoder::Delays KeyDecoder::DelaysFor(const char* escDelay) {
  Delays delays;
  if (escDelay == nullptr || *escDelay == '\0') return delays;
  char* end = nullptr;
  const long milliseconds = std::strtol(escDelay, &end, 10);
  // Beyond an int, as curses reads it, the wait would overflow the clock's nanoseconds.
  if (*end != '\0' || milliseconds < 0 || milliseconds > std::numeric_limits<int>::max())
    return delays;
  delays.key = std::chrono::milliseconds(milliseconds);
  delays.sequence = std::max(delays.sequence, delays.key);
  return delays;
}

void KeyDecoder::Take(std::string_view bytes, Time now) {
  Wait(now);
  for (const char byte : bytes) {
    Byte(static_cast<std::uint8_t>(byte));
    Replay();
  }
  if (state_ != State::Ground) last_ = now;
}

void KeyDecoder::Wait(Time now) {
  // Bytes decoded again may leave a sequence waiting that came as long ago: end it too.
  while (state_ != State::Ground && now - last_ >= Delay()) {
    if (state_ == State::Escape) {
      keys_.push_back(Character(static_cast<char>(kEscape)));
    } else if (IsSequence(state_) && body_.empty()) {
      if (escapeIntroduced_) keys_.push_back(Special(SpecialKey::AltCharacter));  // [ or O
    } else if (IsSequence(state_) || state_ == State::String || state_ == State::StringEscape) {
      EndAsTyped();
      Replay();
      continue;
    }
    // Anything else left unfinished is dropped whole, as a complete one would be.
    Reset();
  }
}

std::chrono::milliseconds KeyDecoder::Delay() const {
  if (state_ == State::Escape) return delays_.key;
  if (IsSequence(state_)) return body_.empty() ? delays_.sequence : delays_.key;
  return delays_.sequence;  // a control string, or the rest of a UTF-8 character
}

std::optional<KeyDecoder::Time> KeyDecoder::Deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_ + Delay();
}

std::optional<KeyEvent> KeyDecoder::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Byte(std::uint8_t byte) {
  switch (state_) {
    case State::Ground:
      Ground(byte);
      return;
    case State::Escape:
      Escape(byte);
      return;
    case State::Csi:
    case State::Ss3:
      Sequence(byte);
      return;
    case State::String:
    case State::StringEscape:
      InString(byte);
      return;
    case State::Mouse:
      body_.push_back(static_cast<char>(byte));
      if (--remaining_ == 0) Reset();
      return;
    case State::Utf8:
      Utf8(byte);
      return;
  }
}

void KeyDecoder::Start(State state, std::string_view introducer) {
  state_ = state;
  length_ = std::min(introducer.size(), sequence_.size());
  std::copy_n(introducer.begin(), length_, sequence_.begin());
}

void KeyDecoder::Ground(std::uint8_t byte) {
  switch (byte) {
    case kEscape:
      Start(State::Escape, "\033");
      escapeIntroduced_ = true;
      return;
    case kCtrlC:
      keys_.push_back(KeyEvent::BreakKey());
      return;
    case kLineFeed:
    case kEnter:
      keys_.push_back(Character(static_cast<char>(kEnter)));
      return;
    case kBackspace:
    case kDelete:
      keys_.push_back(Character(static_cast<char>(kBackspace)));
      return;
    case 0:  // Ctrl-@: a zero would read as the start of a key without a character
      return;
    default:
      break;
  }
  if (byte < 0x80) {
    keys_.push_back(Character(static_cast<char>(byte)));
  } else if (byte < 0xA0) {
    Control1(byte);  // an 8-bit control, as a terminal without UTF-8 sends it
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    // A character beyond ASCII, which becomes its code page character, or an 8-bit
    // control in UTF-8: read it whole to see which.
    state_ = State::Utf8;
    remaining_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    codePoint_ = byte & (byte < 0xE0 ? 0x1F : byte < 0xF0 ? 0x0F : 0x07);
  }
}

// The 8-bit controls that start a sequence act as ESC and their 7-bit partner.
void KeyDecoder::Control1(std::uint8_t code) {
  switch (code) {
    case 0x9B:  // CSI
      Start(State::Csi, "\033[");
      return;
    case 0x8F:  // SS3
      Start(State::Ss3, "\033O");
      return;
    // No introducer is kept: if it turns out not to be a string, there is no Alt key.
    case 0x90:  // DCS
    case 0x98:  // SOS
    case 0x9D:  // OSC
    case 0x9E:  // PM
    case 0x9F:  // APC
      Start(State::String, "");
      return;
    default:
      Reset();
      return;
  }
}

void KeyDecoder::Escape(std::uint8_t byte) {
  switch (byte) {
    case '[':
      Start(State::Csi, "\033[");
      return;
    case 'O':
      Start(State::Ss3, "\033O");
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_': {
      const char introducer[] = {static_cast<char>(kEscape), static_cast<char>(byte)};
      Start(State::String, std::string_view(introducer, sizeof introducer));
      return;
    }
    case kEscape:  // the first Escape was a key of its own
      keys_.push_back(Character(static_cast<char>(kEscape)));
      Start(State::Escape, "\033");
      return;
    default:
      break;
  }
  if (IsControl(byte)) {  // Escape, then Ctrl-C or Enter: two keys
    keys_.push_back(Character(static_cast<char>(kEscape)));
    Reset();
    Ground(byte);
    return;
  }
  // Alt with a character. A character beyond ASCII behind it is read whole and belongs
  // to the Alt key.
  keys_.push_back(Special(SpecialKey::AltCharacter));
  Reset();
  if (byte >= 0x80) {
    Ground(byte);
    afterAlt_ = state_ == State::Utf8;
  }
}

// A control sequence, ESC [ or ESC O and what follows, up to its final byte.
void KeyDecoder::Sequence(std::uint8_t byte) {
  if (byte == kDelete) return;  // ignored inside a sequence, as terminals do
  if (byte == kEscape || IsControl(byte) || byte >= 0x80) {
    // No terminal breaks a sequence off: it was typed, Alt with [ or O and what came
    // after it, and the byte is read afresh after them, so that Ctrl-C still breaks.
    body_.push_back(static_cast<char>(byte));
    EndAsTyped();
    return;
  }
  if (length_ < sequence_.size()) sequence_[length_++] = static_cast<char>(byte);
  body_.push_back(static_cast<char>(byte));
  if (const KnownSequence* known = Lookup(Sequence())) {
    keys_.push_back(known->key);
    Reset();
    return;
  }
  if (StartsKnownSequence(Sequence())) return;
  if (state_ == State::Csi && Sequence() == "\033[M") {  // X10 mouse report: three bytes more
    state_ = State::Mouse;
    remaining_ = 3;
    return;
  }
  if (state_ == State::Csi && IsRxvtModifiedKey(body_)) {
    Reset();  // a key with Shift: swallowed, as other keys with modifiers are
    return;
  }
  const bool parameter = byte >= 0x20 && byte <= 0x3F;  // parameters and intermediates
  if (!parameter) {
    Reset();  // the final byte: an unknown key or report, swallowed
  } else if (body_.size() > kMaxStringBytes) {
    EndAsTyped();  // a run of digits that no terminal sends
  }
}

// A control string (OSC, DCS, SOS, PM, APC) up to BEL or the string terminator, held
// back until it ends.
void KeyDecoder::InString(std::uint8_t byte) {
  if (state_ == State::StringEscape) {
    if (byte == '\\') {
      Reset();  // ended by ST: swallowed
      return;
    }
    body_.push_back(static_cast<char>(byte));
    EndAsTyped();  // the Escape began a key or sequence of its own
    return;
  }
  if (byte == kBell || byte == kStringTerminator) {
    Reset();  // ended: swallowed
    return;
  }
  body_.push_back(static_cast<char>(byte));
  if (byte == kEscape) {
    state_ = State::StringEscape;
  } else if (IsControl(byte) || body_.size() > kMaxStringBytes) {
    EndAsTyped();  // Enter or Ctrl-C typed after Alt, or a run no report sends
  }
}

// The introducer of a string or sequence was a key, not the start of one: Alt with its
// character (nothing for an 8-bit introducer), and what came after it is decoded again
// as typed.
void KeyDecoder::EndAsTyped() {
  if (escapeIntroduced_) keys_.push_back(Special(SpecialKey::AltCharacter));
  replay_.insert(replay_.begin(), body_.begin(), body_.end());
  Reset();
}

// Decodes the bytes given back by a string that was typed. They go ahead of any given
// back before, which came after them; a string among them may give some back again, at
// most kMaxStringBytes at a time.
void KeyDecoder::Replay() {
  while (!replay_.empty()) {
    const char byte = replay_.front();
    replay_.pop_front();
    Byte(static_cast<std::uint8_t>(byte));
  }
}

void KeyDecoder::Utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {  // not UTF-8 after all: the lead byte is dropped
    Reset();
    Ground(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--remaining_ > 0) return;
  const bool afterAlt = afterAlt_;
  Reset();
  if (codePoint_ < 0x80) return;  // an overlong form of ASCII, which no terminal sends
  if (codePoint_ < 0xA0) {
    Control1(static_cast<std::uint8_t>(codePoint_));
  } else if (!afterAlt) {
    keys_.push_back(Character(ConsoleCharacter(codePoint_)));
  }
}
