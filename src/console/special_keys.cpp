#include "console/special_keys.h"

char ScanCode(SpecialKey key) {
  switch (key) {
    case SpecialKey::Up:
      return 72;
    case SpecialKey::Down:
      return 80;
    case SpecialKey::Left:
      return 75;
    case SpecialKey::Right:
      return 77;
    case SpecialKey::Home:
      return 71;
    case SpecialKey::End:
      return 79;
    case SpecialKey::PageUp:
      return 73;
    case SpecialKey::PageDown:
      return 81;
    case SpecialKey::Insert:
      return 82;
    case SpecialKey::Delete:
      return 83;
    case SpecialKey::F1:
      return 59;
    case SpecialKey::F2:
      return 60;
    case SpecialKey::F3:
      return 61;
    case SpecialKey::F4:
      return 62;
    case SpecialKey::F5:
      return 63;
    case SpecialKey::F6:
      return 64;
    case SpecialKey::F7:
      return 65;
    case SpecialKey::F8:
      return 66;
    case SpecialKey::F9:
      return 67;
    case SpecialKey::F10:
      return 68;
    // 133 and 134 do not fit a signed char; they travel as the same byte.
    case SpecialKey::F11:
      return static_cast<char>(133);
    case SpecialKey::F12:
      return static_cast<char>(134);
    case SpecialKey::AltCharacter:
      return 0;
  }
  return 0;
}
