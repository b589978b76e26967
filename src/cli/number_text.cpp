#include "cli/number_text.h"

#include <charconv>

#include "panels/number_reader.h"

namespace cli {

std::optional<double> ReadNumberText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  return ParseNumber(text.substr(first, last - first + 1));
}

void AppendShortest(std::string& out, double value) {
  char digits[32];  // the longest shortest form of a double is 24 characters
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

std::string Shortest(double value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

}  // namespace cli
