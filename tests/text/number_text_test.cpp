// The command line's number texts against the standard library's: the shortest text must
// be byte for byte std::to_chars's, and a cell must read as std::from_chars reads it.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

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
}

}  // namespace
}  // namespace cli
