#pragma once

// The console's characters beyond ASCII are those of the PC's code page 437 (é is 130,
// ü 129, £ 156), as a PC keyboard types them. A character typed on today's terminal
// becomes its code page character, so that it stays one character in a typed line; the
// terminal shows it again as the character it was.

/// What the console holds for a character the code page does not have (€, CJK ...):
/// 254, the code page's small black square.
inline constexpr char kUnknownCharacter = static_cast<char>(254);

/// The console character of a Unicode character beyond ASCII (from U+00A0), or
/// kUnknownCharacter.
char ConsoleCharacter(char32_t codePoint);

/// The Unicode character that a console character beyond ASCII (128 to 255) shows as.
char32_t UnicodeCharacter(char consoleCharacter);
