#include "text/number_grammar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>

namespace {

// prefix, then count zeros, then suffix: built by append, where g++ 12 warns falsely of
// overlapping copies in "..." + std::string(...) + "...".
std::string Zeros(const char* prefix, std::size_t count, const char* suffix) {
  std::string run(prefix);
  run.append(count, '0');
  run.append(suffix);
  return run;
}

TEST(ParseNumber, AcceptsSignedDecimalsWithAnOptionalExponentOnly) {
  struct Case {
    std::string run;
    std::optional<double> number;
  } cases[] = {
      {"12", 12},
      {"12.5", 12.5},
      {".5", 0.5},
      {"5.", 5},
      {"+3", 3},
      {"-3", -3},
      {"007", 7},
      {"1.5E3", 1500},
      {"1e-3", 0.001},
      {"-.5e+2", -50},
      {"2E0", 2},
      {"1.7976931348623157e308", DBL_MAX},
      {"1e-310", 1e-310},  // small, but still a double
      {"1e-400", 0},       // too small to represent
      {"-1e-400", 0},
      {Zeros("0.", 400, "1"), 0},
      {"0e99999", 0},
      // Not numbers.
      {"", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+.", std::nullopt},
      {"-.e1", std::nullopt},
      {"abc", std::nullopt},
      {"12km", std::nullopt},
      {"1,5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"1e5.5", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"++1", std::nullopt},
      {"+-1", std::nullopt},
      {"1+", std::nullopt},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1 ", std::nullopt},
      // Beyond the largest double, whatever the exponent's sign.
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"1.8e308", std::nullopt},
      {"1e99999999999999999999999", std::nullopt},
      {Zeros("1", 400, "e-10"), std::nullopt},
      // A million digits or more against an exponent of as many: the order is that of
      // the digits and the exponent together, exactly.
      {Zeros("1", 1'040'000, "e-2000000"), 0},
      {Zeros("1", 1'040'000, "e-1039600"), std::nullopt},
      {Zeros("1", 1'040'000, "e-1040400"), 0},
      {Zeros("0.", 1'040'000, "1e2000000"), std::nullopt},
      {Zeros("0.", 1'040'000, "1e1040400"), std::nullopt},
      {Zeros("0.", 1'040'000, "1e1039600"), 0},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = text::ParseNumber(c.run);
    ASSERT_EQ(read.has_value(), c.number.has_value()) << '"' << c.run << '"';
    if (read) {
      EXPECT_EQ(*read, *c.number) << '"' << c.run << '"';
    }
  }
}

}  // namespace
