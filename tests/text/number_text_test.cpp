// The command line's number texts against the standard library's: the shortest text must
// be byte for byte std::to_chars's, and a cell must read as std::from_chars reads it.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_grammar.h"

namespace cli {
namespace {

std::string StandardShortest(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void ExpectSameAsStandard(const std::vector<double>& values) {
  int mismatches = 0;
  for (double value : values) {
    const std::string expected = StandardShortest(value);
    const std::string got = text::Shortest(value);
    if (got != expected && ++mismatches <= 10)
      ADD_FAILURE() << "for " << expected << " (bits " << std::bit_cast<std::uint64_t>(value)
                    << ") got " << got;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ShortestText, EdgesOfTheFormsAreTheStandardLibrarys) {
  std::vector<double> values = {
      0.0,
      -0.0,
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::nan(""),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(),
      std::numeric_limits<double>::epsilon(),
      9007199254740992.0,  // 2^53
      9007199254740993.0,
      1152921504606846976.0,  // 2^60: its fixed form is longer than its digits
      123456789012345680000.0,
      1.2345678901234568e21,
      12300000000000001048576.0,
      0.1,
      0.3,
      1.37,
      100.0,
      299792458.0,
      124.82012252548301,
      5e-324};
  // Every power of ten and its neighbours, whole numbers with trailing zeros of every
  // length, and short decimals at every scale: where fixed and scientific forms trade.
  for (int exponent = -325; exponent <= 309; ++exponent) {
    const double p = std::pow(10.0, exponent);
    for (double f : {1.0, 1.5, 2.0, 9.0, 9.99, 1.2345678901234567, 7.000000000000001})
      values.push_back(f * p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, std::numeric_limits<double>::infinity()));
  }
  for (std::uint64_t digits : {1ull, 12ull, 123ull, 12345678ull, 123456789012345ull,
                               1234567890123456ull, 12345678901234567ull})
    for (int zeros = 0; zeros <= 8; ++zeros) {
      double whole = static_cast<double>(digits);
      for (int i = 0; i < zeros; ++i) whole *= 10;
      values.push_back(whole);
      values.push_back(-whole);
    }
  ExpectSameAsStandard(values);
}

TEST(ShortestText, WholeNumbersSubnormalsAndTheFormSwitchAreTheStandardLibrarys) {
  std::vector<double> values;
  // Every whole number up to 10^5, then powers of two and their neighbours to 2^64:
  // digits of every count, trailing zeros of every length.
  for (int i = 1; i <= 100000; ++i) values.push_back(i);
  for (int bits = 0; bits <= 64; ++bits)
    for (double near : {-1.0, 0.0, 1.0}) values.push_back(std::ldexp(1.0, bits) + near);
  // Subnormals of every size, and the normals just above them.
  for (std::uint64_t bits = 1; bits < (std::uint64_t{1} << 53); bits = bits * 3 + 1)
    values.push_back(std::bit_cast<double>(bits));
  // Around the switch between the forms: 1e-5 and 1e16 times the digits of every count,
  // where the fixed and the scientific forms are of about the same length.
  for (double scale : {1e-6, 1e-5, 1e-4, 1e15, 1e16, 1e17})
    for (std::uint64_t digits = 1; digits < 100000000000000000ull; digits = digits * 10 + 7)
      for (double factor : {1.0, 1.0 + 1e-15})
        values.push_back(static_cast<double>(digits) * scale * factor);
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);
  ExpectSameAsStandard(values);
}

TEST(ShortestText, RandomDoublesAreTheStandardLibrarys) {
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> scale(-30, 30);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    // Any bit pattern at all, then values of the size paths have, and values that came
    // from few decimal digits (as typed), whose shortest text is short.
    const double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits)) values.push_back(bits);
    values.push_back(unit(random) * std::pow(10.0, scale(random)));
    values.push_back(std::round(unit(random) * 100000) / std::pow(10.0, scale(random) % 8));
  }
  ExpectSameAsStandard(values);
}

TEST(NumberCell, ReadsAsTheStandardLibraryReads) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 100000; ++i) {
    const double value = unit(random) * std::pow(10.0, static_cast<int>(random() % 12) - 6);
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 17).ptr;
    const std::string cell(text, end);
    double expected = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), expected);
    const std::optional<double> got = text::ReadNumberText(cell);
    ASSERT_TRUE(got) << cell;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected)) << cell;
  }
}

// A cell read by the shortcut and by the grammar alone gives the same double, bit for
// bit, or nothing in both: texts made of the grammar's characters and a few others, in
// every order.
TEST(NumberCell, ReadsAsThePromptsGrammarReadsBitForBit) {
  std::mt19937_64 random(2024);
  const std::string alphabet = "0123456789.-+eE inIN\t";
  const std::vector<std::string> seeds = {"-1e-400", "1e-400",   "1e-310", "-0",     "0e5", "-0.0",
                                          "1.8e308", "infinity", "-inf",   "nan(1)", "1e",  "1.5e+",
                                          "+.5",     "-.5",      "5.",     "00012",  "1E5"};
  const auto expectSame = [&](const std::string& cell) {
    std::string_view trimmed = cell;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
      trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
      trimmed.remove_suffix(1);
    const std::optional<double> grammar =
        trimmed.empty() ? std::nullopt : text::ParseNumber(trimmed);
    const std::optional<double> got = text::ReadNumberText(cell);
    ASSERT_EQ(got.has_value(), grammar.has_value()) << cell;
    if (got) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*grammar)) << cell;
    }
  };
  for (const std::string& seed : seeds) expectSame(seed);
  for (int i = 0; i < 200000; ++i) {
    std::string cell;
    const std::size_t length = random() % 12;
    for (std::size_t k = 0; k < length; ++k) cell += alphabet[random() % alphabet.size()];
    expectSame(cell);
    // And numbers as a person or a program writes them, with a digit or two changed.
    std::string number = std::to_string(static_cast<long long>(random() % 2000000) - 1000000);
    // Appended piece by piece: g++ 12 warns falsely of an overlapping copy in "." + text.
    number += '.';
    number += std::to_string(random() % 100000);
    number += 'e';
    number += std::to_string(static_cast<int>(random() % 700) - 350);
    number[random() % number.size()] = alphabet[random() % alphabet.size()];
    expectSame(number);
  }
}

TEST(NumberCell, KeepsThePromptsGrammar) {
  const struct {
    const char* cell;
    std::optional<double> value;
  } kCases[] = {
      {" 12 ", 12.0},        {"-20", -20.0},          {".5", 0.5},
      {"5.", 5.0},           {"1.5E3", 1500.0},       {"+4", 4.0},
      {"1e-400", 0.0},       {"1e400", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0x10", std::nullopt},  {"1,5", std::nullopt},
      {"12m", std::nullopt}, {"-", std::nullopt},     {".", std::nullopt},
      {"", std::nullopt},    {"1.2.3", std::nullopt}, {"--1", std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(text::ReadNumberText(c.cell), c.value) << c.cell;
  // An underflow reads as +0 whatever its sign; a zero written as one keeps its sign.
  EXPECT_FALSE(std::signbit(*text::ReadNumberText("-1e-400")));
  EXPECT_TRUE(std::signbit(*text::ReadNumberText("-0.0")));
}

}  // namespace
}  // namespace cli
