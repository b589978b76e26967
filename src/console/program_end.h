#pragma once

// Thrown to end the program: it unwinds to the entry point, which restores the terminal
// and returns the exit status. No procedure calls exit() itself.
struct ProgramEnd {
  int status;
};

inline constexpr int kExitQuit = 0;     ///< after Q
inline constexpr int kExitBreak = 255;  ///< after the break key
