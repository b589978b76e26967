#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as the command line reads and writes them.
namespace cli {

/// The number in an option value or a CSV cell, read with the prompts' grammar (see
/// ParseNumber) after blanks and tabs around it are dropped.
std::optional<double> ReadNumberText(std::string_view text);

/// Appends the shortest text that reads back to exactly `value`.
void AppendShortest(std::string& out, double value);

/// The shortest text that reads back to exactly `value`.
std::string Shortest(double value);

}  // namespace cli
