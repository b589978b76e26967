#pragma once

#include <string>
#include <vector>

/// What a window of `columns` x `rows` too small for the 80 x 25 screen shows instead:
/// the size needed and the window's own, broken into rows at blanks so that no word is
/// cut (a word longer than a row, which no width of 20 columns or more meets, is cut at
/// the row's end). At most `rows` rows.
std::vector<std::string> SizeMessageRows(int columns, int rows);

/// The text broken into rows of at most `width` characters at its blanks.
std::vector<std::string> BreakAtBlanks(const std::string& text, int width);
