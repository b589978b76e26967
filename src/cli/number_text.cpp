#include "cli/number_text.h"

#include <system_error>

#include "panels/number_reader.h"

namespace cli {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A minus at most, then digits with at most one point among them, and too short to be
// out of range: the usual cell. ParseNumber hands such a text to from_chars as it is,
// after a pass of its own over the grammar, which this one makes needless.
bool IsPlainDecimal(std::string_view text) {
  constexpr std::size_t kLongest = 20;  // within 1e-18 and 1e20
  if (text.size() > kLongest) return false;
  bool digit = false;
  bool point = false;
  for (std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::optional<double> ReadNumberText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (IsPlainDecimal(text)) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  return ParseNumber(text);
}

void AppendShortest(std::string& out, double value) {
  char digits[kShortestBytes];
  out.append(digits, WriteShortest(digits, value));
}

std::string Shortest(double value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

}  // namespace cli
