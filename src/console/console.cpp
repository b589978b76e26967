#include "console/console.h"

#include "console/program_end.h"
#include "text/number_format.h"

namespace {
constexpr char kEnter = 13;
constexpr char kLineFeed = 10;
constexpr char kBackspace = 8;
}  // namespace

char UpperCase(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                              : character;
}

char ReadKeyOf(Console& console, std::string_view keySet) {
  for (;;) {
    const char key = UpperCase(console.ReadKey());
    if (key != 0 && keySet.find(key) != std::string_view::npos) return key;
  }
}

void Console::WriteNumber(double value, int width, int decimals) {
  screen_.WriteText(text::FormatNumber(value, width, decimals));
}

char Console::ReadKey() {
  if (scanCodePending_) {
    scanCodePending_ = false;
    return pendingScanCode_;
  }
  const KeyEvent key = NextKey();
  switch (key.kind) {
    case KeyEvent::Kind::Character:
      return key.character;
    case KeyEvent::Kind::Special:
      pendingScanCode_ = ScanCode(key.special);
      scanCodePending_ = true;
      return 0;
    case KeyEvent::Kind::Break:
      break;
  }
  Break();
}

std::optional<char> Console::WaitingKey() {
  if (scanCodePending_) return pendingScanCode_;
  const std::optional<KeyEvent> key = keyboard_.WaitingKey();
  if (!key || key->kind == KeyEvent::Kind::Break) return std::nullopt;
  return key->kind == KeyEvent::Kind::Character ? key->character : '\0';
}

std::string Console::ReadLine() {
  std::string line;
  for (;;) {
    const KeyEvent key = NextKey();
    if (key.kind == KeyEvent::Kind::Break) Break();
    if (key.kind != KeyEvent::Kind::Character) continue;
    const char c = key.character;
    if (c == kEnter || c == kLineFeed) {
      screen_.LineEnd();
      return line;
    }
    if (c == kBackspace || c == 127) {
      if (!line.empty()) {
        line.pop_back();
        screen_.EraseBackward();
      }
      continue;
    }
    // Characters beyond ASCII (the code page's) are kept: they are part of what was typed,
    // and a number with one in it is no number.
    const bool printable = (c >= ' ' && c <= '~') || static_cast<unsigned char>(c) >= 0x80;
    if (printable && line.size() < kLongestLine) {
      line += c;
      screen_.WriteCharacter(c);
    }
  }
}

char Console::PeekInput() {
  if (inputPosition_ == input_.size()) {
    input_ = ReadLine();
    input_ += '\n';
    inputPosition_ = 0;
  }
  return input_[inputPosition_];
}

void Console::TakeInput() {
  if (inputPosition_ < input_.size()) ++inputPosition_;
}

void Console::EndProgram(int status) {
  throw ProgramEnd{status};
}

void Console::Break() {
  screen_.WriteText("^C");
  screen_.LineEnd();
  EndProgram(kExitBreak);
}
