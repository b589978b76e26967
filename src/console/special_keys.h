#pragma once

// Keys that produce no character. Read key hands each one on as a zero character
// followed by its PC BIOS keyboard scan code.
enum class SpecialKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  /// Alt with a character key. No screen takes it: its scan code is 0, which belongs to
  /// no key set, and a typed line takes no key without a character.
  AltCharacter,
};

/// The PC BIOS scan code of a key without a character (Up 72, F1 59, F12 134 ...), and 0
/// for Alt with a character.
/// This is the one table of scan codes.
char ScanCode(SpecialKey key);
