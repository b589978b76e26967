#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the command line reads and writes them: option values, CSV cells, records.
namespace text {

/// The number in an option value or a CSV cell, read with the prompts' grammar (see
/// ParseNumber) after blanks and tabs around it are dropped.
std::optional<double> ReadNumberText(std::string_view text);

/// The room WriteShortest needs: the shortest text of any double is at most 24 characters
/// ("-2.2250738585072014e-308"), and the digits are stored in blocks of 16 bytes, which
/// may reach up to 34 bytes past the start.
inline constexpr std::size_t kShortestBytes = 48;

/// Writes the shortest text that reads back to exactly `value` at `at`, which has room
/// for kShortestBytes; returns the end of the text. The text is exactly std::to_chars's
/// (fixed or scientific, whichever is shorter), made faster.
char* WriteShortest(char* at, double value);

/// Appends the shortest text that reads back to exactly `value`.
void AppendShortest(std::string& out, double value);

/// The shortest text that reads back to exactly `value`.
std::string Shortest(double value);

}  // namespace text
