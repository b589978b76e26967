#include "text/number_text.h"

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "text/number_grammar.h"

namespace text {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A minus at most, then digits with at most one point among them, and too short to be
// out of range: the usual cell. ParseNumber would hand such a text to a correctly
// rounding conversion as it is, after a pass of its own over the grammar, which this
// one makes needless.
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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the `count` lowest decimal digits of `n`, leading zeros included, so that they
// end at `end`, and returns what is left of `n` above them. Each pair goes straight to
// its place: digits gathered elsewhere and copied over cost a stalled load.
std::uint64_t PutDigitsBefore(char* end, std::uint64_t n, int count) {
  for (; count >= 2; count -= 2) {
    const std::uint64_t pair = n % 100;
    n /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * pair, 2);
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// How many decimal digits `n` has (1 for 0).
int DigitCount(std::uint64_t n) {
  static constexpr std::uint64_t kPowers[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000,
                                              10000000000000000,
                                              100000000000000000,
                                              1000000000000000000,
                                              10000000000000000000u};
  // log10(2) ~ 1233 / 4096 gives the count or one more.
  const int guess = (std::bit_width(n | 1) * 1233) >> 12;
  return guess + (n >= kPowers[guess] ? 1 : 0);
}

// Whether significand x 10^exponent (exponent > 0) is a whole number that a double holds
// exactly, so that the shortest digits followed by zeros are the value's own digits.
// Otherwise the fixed form must spell out the double's exact whole value.
bool IsExactWhole(std::uint64_t significand, int exponent) {
  constexpr std::uint64_t kMantissaLimit = std::uint64_t{1} << 53;
  std::uint64_t odd = significand >> std::countr_zero(significand);
  for (int i = 0; i < exponent; ++i) {
    if (odd > kMantissaLimit / 5) return false;
    odd *= 5;
  }
  return odd <= kMantissaLimit;
}

}  // namespace

std::optional<double> ReadNumberText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (IsPlainDecimal(text)) {
    double value = 0;
    const auto [end, error] = fast_float::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  return ParseNumber(text);
}

// The shortest digits come from Dragonbox; the choice between fixed and scientific form,
// and the form itself, are std::to_chars's (printf's %f or %e, whichever is shorter, %f
// on a tie), so that the text is byte for byte what to_chars writes. The few values
// whose fixed form needs more than the shortest digits, and zeros, infinities and NaN,
// go to to_chars itself.
char* WriteShortest(char* at, double value) {
  if (!std::isfinite(value) || value == 0) return std::to_chars(at, at + kShortestBytes, value).ptr;
  const auto decimal = jkj::dragonbox::to_decimal(value);
  const std::uint64_t significand = decimal.significand;
  const int count = DigitCount(significand);
  const int exponent = decimal.exponent;                // value = digits x 10^exponent
  const int scientificExponent = exponent + count - 1;  // value = d.ddd x 10^this

  const int exponentDigits = std::abs(scientificExponent) >= 100 ? 3 : 2;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
  // The fixed form wins at most 5 zeros after the digits or 4 after the point.
  const int fixedLength = exponent >= 0             ? count + exponent
                          : scientificExponent >= 0 ? count + 1
                                                    : count + 1 - scientificExponent;
  const bool fixed = fixedLength <= scientificLength;
  if (fixed && exponent > 0 && !IsExactWhole(significand, exponent))
    return std::to_chars(at, at + kShortestBytes, value).ptr;

  if (decimal.is_negative) *at++ = '-';
  if (fixed) {
    if (exponent >= 0) {
      PutDigitsBefore(at + count, significand, count);
      std::memset(at + count, '0', static_cast<std::size_t>(exponent));
      return at + count + exponent;
    }
    if (scientificExponent >= 0) {
      const int whole = scientificExponent + 1;
      const std::uint64_t wholePart = PutDigitsBefore(at + count + 1, significand, count - whole);
      at[whole] = '.';
      PutDigitsBefore(at + whole, wholePart, whole);
      return at + count + 1;
    }
    const int zeros = -scientificExponent - 1;
    std::memcpy(at, "0.0000", static_cast<std::size_t>(2 + zeros));
    at += 2 + zeros;
    PutDigitsBefore(at + count, significand, count);
    return at + count;
  }
  // d.ddd: the digits one place on, then the first brought in front of the point.
  PutDigitsBefore(at + 1 + count, significand, count);
  at[0] = at[1];
  if (count > 1) {
    at[1] = '.';
    at += count + 1;
  } else {
    at += 1;
  }
  *at++ = 'e';
  *at++ = scientificExponent < 0 ? '-' : '+';
  const int magnitude = std::abs(scientificExponent);
  if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(at, kDigitPairs + 2 * (magnitude % 100), 2);
  return at + 2;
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

}  // namespace text
