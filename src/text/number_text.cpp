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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

constexpr std::uint64_t kPowersOfTen[] = {1,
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

// Two decimal digits of every number below 100, for the exponent.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Sixteen digits as the bytes of one number, the first digit in the lowest byte, so
// that one store writes them in order. The digits are made in registers and stored
// whole: digits stored one pair at a time and read back as a block stall the load,
// and a loop of pairs costs a division by 100 for each.
__extension__ using DigitBlock = unsigned __int128;

#if defined(__SSE2__)

// The digits of `first` and `last` (each < 10^8), leading zeros included: each split
// into halves of four digits by a multiply, each half's four copies divided at once by
// 1000, 100, 10 and 1 (16-bit multiplies by reciprocals), the tens taken away, and the
// two sets packed to sixteen bytes.
DigitBlock SixteenDigits(std::uint32_t first, std::uint32_t last) {
  const __m128i both = _mm_set_epi64x(last, first);
  const __m128i highHalves =
      _mm_srli_epi64(_mm_mul_epu32(both, _mm_set1_epi32(static_cast<int>(0xd1b71759))), 45);
  const __m128i lowHalves = _mm_sub_epi32(both, _mm_mul_epu32(highHalves, _mm_set1_epi32(10000)));
  const auto digits = [](__m128i halves) {
    const __m128i fourTimes = _mm_slli_epi64(halves, 2);
    const __m128i spread = _mm_unpacklo_epi16(fourTimes, fourTimes);
    const __m128i copies = _mm_unpacklo_epi32(spread, spread);
    // x / 1000, x / 100, x / 10 and x of each half of four digits.
    const __m128i reciprocals = _mm_set_epi16(-32768, 13108, 5243, 8389, -32768, 13108, 5243, 8389);
    const __m128i shifts =
        _mm_set_epi16(-32768, 1 << 13, 1 << 11, 1 << 7, -32768, 1 << 13, 1 << 11, 1 << 7);
    const __m128i prefixes = _mm_mulhi_epu16(_mm_mulhi_epu16(copies, reciprocals), shifts);
    const __m128i tens = _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
    return _mm_sub_epi16(prefixes, tens);
  };
  const __m128i text =
      _mm_add_epi8(_mm_packus_epi16(digits(_mm_unpacklo_epi16(highHalves, lowHalves)),
                                    digits(_mm_unpackhi_epi16(highHalves, lowHalves))),
                   _mm_set1_epi8('0'));
  DigitBlock block;
  std::memcpy(&block, &text, sizeof block);
  return block;
}

#else

// The eight digits of `n` < 10^8, leading zeros included, as ASCII bytes in one word,
// the first digit in the lowest byte: split into halves of four digits, each half into
// pairs, each pair into digits, all lanes at once. 10486 / 2^20 and 103 / 2^10 divide
// by 100 and by 10 exactly below 10^4 and 10^2.
std::uint64_t EightDigits(std::uint32_t n) {
  const std::uint64_t halves = n / 10000 | std::uint64_t{n % 10000} << 32;
  const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000F;
  return (tens | (pairs - tens * 10) << 8) | 0x3030303030303030;
}

// The digits of `first` and `last` (each < 10^8), leading zeros included.
DigitBlock SixteenDigits(std::uint32_t first, std::uint32_t last) {
  return EightDigits(first) | DigitBlock{EightDigits(last)} << 64;
}

#endif

void StoreDigits(char* at, DigitBlock digits) {
  std::memcpy(at, &digits, sizeof digits);
}

// How many decimal digits `n` has (1 for 0).
int DigitCount(std::uint64_t n) {
  // log10(2) ~ 1233 / 4096 gives the count or one more.
  const int guess = (std::bit_width(n | 1) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0);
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
  // fast_float reads the grammar but for a leading plus, and inf and nan besides, which
  // the grammar refuses. Where it reads the whole text as a finite number, that is the
  // grammar's number (both conversions round correctly), except for an underflow to zero,
  // which the grammar reads as +0 whatever its sign. ParseNumber decides the rest.
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto read = fast_float::from_chars(text.data(), end, value);
  if (read.ec == std::errc() && read.ptr == end && std::isfinite(value) &&
      (value != 0 || text.find_first_of("123456789") == std::string_view::npos))
    return value;
  return ParseNumber(text);
}

// The shortest digits of a finite value other than zero: value = significand x 10^exponent.
struct Decimal {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool negative = false;
};

// A whole number below 2^53 is its own shortest digits, its trailing zeros moved into the
// exponent: its neighbours are at most 1 apart, so no fewer digits read back to it, and
// the inputs of a path are often such (gains, powers, heights). Any other value's digits
// come from Dragonbox.
Decimal ShortestDecimal(double value) {
  const double magnitude = std::abs(value);
  if (magnitude < 0x1p53) {
    auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) {
      int zeros = 0;
      for (; whole % 10 == 0; whole /= 10) ++zeros;
      return {whole, zeros, value < 0};
    }
  }
  const auto decimal = jkj::dragonbox::to_decimal(value);
  return {decimal.significand, decimal.exponent, decimal.is_negative};
}

// The shortest digits come from Dragonbox; the choice between fixed and scientific form,
// and the form itself, are std::to_chars's (printf's %f or %e, whichever is shorter, %f
// on a tie), so that the text is byte for byte what to_chars writes. The few values
// whose fixed form needs more than the shortest digits, and infinities and NaN, go to
// to_chars itself.
char* WriteShortest(char* at, double value) {
  if (value == 0) {
    *at = '-';
    at += std::signbit(value) ? 1 : 0;
    *at = '0';
    return at + 1;
  }
  if (!std::isfinite(value)) return std::to_chars(at, at + kShortestBytes, value).ptr;
  const Decimal decimal = ShortestDecimal(value);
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

  *at = '-';
  at += decimal.negative ? 1 : 0;
  // Where the digits go, and how many of them come before the point (all: no point).
  int whole = 1;
  if (fixed) {
    whole = scientificExponent + 1;
    if (scientificExponent < 0) {
      std::memcpy(at, "0.000000", 8);  // more than the zeros, which are at most 4
      at += 1 - scientificExponent;
      whole = count;
    }
  }

  // The digits from the first on: the significand scaled to 16 digits (17 stay so), the
  // 17th ahead of the block without a branch, since 16 or 17 is as good as random.
  const std::uint64_t aligned = significand * kPowersOfTen[count < 16 ? 16 - count : 0];
  const std::uint64_t first = aligned / kPowersOfTen[16];
  const std::uint64_t rest = aligned - first * kPowersOfTen[16];
  const int seventeen = count == 17 ? 1 : 0;
  *at = static_cast<char>('0' + first);
  at += seventeen;
  const int blockCount = count - seventeen;
  whole -= seventeen;
  const DigitBlock digits = SixteenDigits(static_cast<std::uint32_t>(rest / 100000000),
                                          static_cast<std::uint32_t>(rest % 100000000));
  StoreDigits(at, digits);
  if (whole < blockCount) {
    StoreDigits(at + whole + 1, digits >> (8 * whole));
    at[whole] = '.';
    ++at;
  }
  at += blockCount;

  if (fixed) {
    if (exponent <= 0) return at;
    std::memcpy(at, "00000000", 8);  // more than the zeros, which are at most 5
    return at + exponent;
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
