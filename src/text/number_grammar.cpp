#include "text/number_grammar.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace text {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}

// The parts of a run that has the grammar of a number.
struct NumberParts {
  std::string_view whole;     ///< digits before the decimal point
  std::string_view fraction;  ///< digits after it
  bool negativeExponent = false;
  std::string_view exponent;  ///< digits of the exponent, if any
};

std::string_view TakeDigits(std::string_view run, std::size_t& position) {
  const std::size_t start = position;
  while (position < run.size() && IsDigit(run[position])) ++position;
  return run.substr(start, position - start);
}

std::optional<NumberParts> Split(std::string_view run) {
  NumberParts parts;
  std::size_t position = 0;
  if (position < run.size() && IsSign(run[position])) ++position;
  parts.whole = TakeDigits(run, position);
  if (position < run.size() && run[position] == '.') {
    ++position;
    parts.fraction = TakeDigits(run, position);
  }
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  if (position < run.size() && (run[position] == 'E' || run[position] == 'e')) {
    ++position;
    if (position < run.size() && IsSign(run[position])) {
      parts.negativeExponent = run[position] == '-';
      ++position;
    }
    parts.exponent = TakeDigits(run, position);
    if (parts.exponent.empty()) return std::nullopt;
  }
  if (position != run.size()) return std::nullopt;
  return parts;
}

// The power of ten of the leading significant digit, for telling an overflow from an
// underflow when the conversion reports a value out of range. The digits shift the
// order by at most their count, so an exponent held at the count plus the range of a
// double gives the order's sign exactly, however many digits the run has; the count
// itself stays far inside a long.
long long DecimalOrder(const NumberParts& parts) {
  const long long digitCount = static_cast<long long>(parts.whole.size() + parts.fraction.size());
  const long long farBeyond = digitCount + 1000;
  long long exponent = 0;
  for (char c : parts.exponent) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > farBeyond) exponent = farBeyond;
  }
  if (parts.negativeExponent) exponent = -exponent;

  const std::size_t firstWhole = parts.whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos)
    return exponent + static_cast<long long>(parts.whole.size() - firstWhole) - 1;
  const std::size_t firstFraction = parts.fraction.find_first_not_of('0');
  return exponent - static_cast<long long>(firstFraction) - 1;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view run) {
  const std::optional<NumberParts> parts = Split(run);
  if (!parts) return std::nullopt;

  // from_chars takes no leading plus sign, and unlike strtod ignores the locale.
  const std::string_view signless = run.front() == '+' ? run.substr(1) : run;
  double value = 0;
  const auto [end, error] =
      std::from_chars(signless.data(), signless.data() + signless.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (DecimalOrder(*parts) < 0) return 0.0;  // too small to represent
    return std::nullopt;                       // beyond the largest double
  }
  if (error != std::errc() || end != signless.data() + signless.size()) return std::nullopt;
  return value;
}

}  // namespace text
