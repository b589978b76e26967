// kalpore2 calculator and terrain --calculator: the keys they open the calculator with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_command_line.h"

namespace {

using cli_test::RunKalpore2;

// Opens no calculator: keeps the keys it was handed and gives a status of its own.
struct CalculatorStandIn {
  std::string typed;
  bool opened = false;
  std::function<int(const std::string&)> Opener() {
    return [this](const std::string& keys) {
      typed = keys;
      opened = true;
      return 0;
    };
  }
};

TEST(CalculatorCommand, TypesEachValueAtItsPromptAfterTheIntroduction) {
  CalculatorStandIn calculator;
  const cli_test::RunResult run =
      RunKalpore2({"calculator", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2",
                   "150", "--freq", "1e2", "--power", "100", "--rx-gain", "2.5"},
                  "", calculator.Opener());
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(calculator.typed, "E10\r5\r10\r200\r150\r100\r1\r2.5\r100\r");
}

TEST(CalculatorCommand, WithoutOptionsIsTheBareCalculator) {
  CalculatorStandIn calculator;
  EXPECT_EQ(RunKalpore2({"calculator"}, "", calculator.Opener()).status, 0);
  EXPECT_TRUE(calculator.opened);
  EXPECT_EQ(calculator.typed, "");
}

TEST(CalculatorCommand, APartPathIsAUsageError) {
  CalculatorStandIn calculator;
  const cli_test::RunResult run =
      RunKalpore2({"calculator", "--d1", "10", "--h1", "200"}, "", calculator.Opener());
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.messages,
            "kalpore2: a path needs --d2, --d3, --h2, --freq too (see 'kalpore2 calculator "
            "--help')\n");
  EXPECT_FALSE(calculator.opened);
}

// Tops 60 m and 45 m above the line between 10 m masts, at 6 and 15 km of 25 km.
std::string TwoPeaks(const std::string& path = {}) {
  std::string text;
  for (int i = 0; i <= 50; ++i) {
    const double d = i * 0.5;
    char row[64];
    std::snprintf(row, sizeof row, "%s%g,%g\n", path.empty() ? "" : (path + ",").c_str(), d,
                  d == 6    ? 70.0
                  : d == 15 ? 55.0
                            : 0.0);
    text += row;
  }
  return text;
}

const std::vector<std::string> kTerrain = {"terrain",     "-",  "--freq",      "400",
                                           "--tx-height", "10", "--rx-height", "10"};

std::vector<std::string> Terrain(const std::vector<std::string>& more) {
  std::vector<std::string> args = kTerrain;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(TerrainCalculator, TypesTheCalculatorsInputsOfTheTwoDominantEdges) {
  const std::string profile = "distance_km,height_m\n" + TwoPeaks();
  const cli_test::RunResult csv =
      RunKalpore2(Terrain({"--format", "json", "--method", "screen"}), profile);
  ASSERT_EQ(csv.status, 0);
  const nlohmann::json t = nlohmann::json::parse(csv.output);
  // The JSON numbers are the shortest texts that read back to the values, as typed.
  std::string expected = "E";
  for (const char* field :
       {"d1_km", "d2_km", "d3_km", "h1_m", "h2_m", "freq_mhz", "tx_gain", "rx_gain", "power_w"})
    expected += t[field].dump() + "\r";
  CalculatorStandIn calculator;
  const cli_test::RunResult run =
      RunKalpore2(Terrain({"--calculator"}), profile, calculator.Opener());
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(calculator.typed, expected);
}

TEST(TerrainCalculator, TakesOneProfileWithTwoEdges) {
  CalculatorStandIn calculator;
  const std::string two = "path,distance_km,height_m\n" + TwoPeaks("a") + TwoPeaks("b");
  const cli_test::RunResult many = RunKalpore2(Terrain({"--calculator"}), two, calculator.Opener());
  EXPECT_EQ(many.status, 64);
  EXPECT_EQ(many.messages,
            "kalpore2: --calculator takes one profile; - holds 2 (see 'kalpore2 terrain "
            "--help')\n");
  const cli_test::RunResult files =
      RunKalpore2({"terrain", "-", "-", "--freq", "400", "--tx-height", "10", "--rx-height", "10",
                   "--calculator"},
                  two, calculator.Opener());
  EXPECT_EQ(files.status, 64);

  const std::string onePeak = "distance_km,height_m\n0,0\n5,90\n10,0\n";
  const cli_test::RunResult one =
      RunKalpore2(Terrain({"--calculator"}), onePeak, calculator.Opener());
  EXPECT_EQ(one.status, 65);
  EXPECT_EQ(one.messages, "kalpore2: -: the profile has one edge, and the calculator needs two\n");
  EXPECT_FALSE(calculator.opened);
}

}  // namespace
