#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/run_command_line.h"
#include "engine/compute.h"
#include "model/input_bounds.h"
#include "support/worked_example_screen.h"
#include "text/number_format.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;
using cli_test::WorkedExample;

// The fields of the record, in the order the command line documents.
const std::vector<std::string> kComputeFields{"d1_km",
                                              "d2_km",
                                              "d3_km",
                                              "h1_m",
                                              "h2_m",
                                              "freq_mhz",
                                              "tx_gain",
                                              "rx_gain",
                                              "power_w",
                                              "corrected",
                                              "wavelength_m",
                                              "margin1_m",
                                              "margin2_m",
                                              "effective1",
                                              "effective2",
                                              "angle1_deg",
                                              "angle2_deg",
                                              "v1",
                                              "v2",
                                              "diffraction1_db",
                                              "diffraction2_db",
                                              "basic_loss_db",
                                              "total_loss_db",
                                              "overall_loss_db",
                                              "field_uv_per_m",
                                              "power_pw",
                                              "voltage_uv"};

PathResults WorkedResults() {
  return Compute(PathInputs{10, 5, 10, 200, 150, 100, 1, 1, 100});
}

// The text format is the calculator's own screen, rows 1 to 21, as the worked example
// shows it.
TEST(ComputeText, TheWorkedExampleReadsAsTheScreenDoes) {
  const cli_test::RunResult run = RunKalpore2(WorkedExample());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.messages, "");
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 21u) << run.output;
  for (int row = 1; row <= 21; ++row)
    EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], WorkedExampleRow(row)) << "row " << row;
}

// A value wider than its field keeps a blank between it and the text beside it, where
// the screen's fixed columns would run them together.
TEST(ComputeText, AWideValueKeepsABlankFromTheTextBesideIt) {
  const struct {
    std::vector<std::string> args;
    std::string line;
  } kCases[] = {
      {{"compute", "--d1", "1", "--d2", "0.1", "--d3", "1", "--h1", "999", "--h2", "900", "--freq",
        "100", "--power", "1e30"},
       "    1st obstruction diffraction loss    33.9  dB through angle 169.3 degrees."},
      {{"compute", "--d1", "1", "--d2", "0.1", "--d3", "1", "--h1", "999", "--h2", "900", "--freq",
        "100", "--power", "1e30"},
       "    2nd obstruction diffraction loss     0.0  dB through angle -17.7 degrees."},
      {{"compute", "--d1", "1", "--d2", "0.1", "--d3", "1", "--h1", "999", "--h2", "900", "--freq",
        "100", "--power", "1e30"},
       "    Field strength at receiving site 2608202654786.51  volts/metre"},
      {WorkedExample({"--d1", "100000"}),
       " A. Slant distance D1, kilometres 100000.000    G. Tx ant.  power gain     1.0"},
      {{"compute", "--d1", "1000", "--d2", "500", "--d3", "1000", "--h1", "-99999", "--h2",
        "-99999", "--freq", "1", "--method", "screen"},
       "-33444.760 -33444.760"},
      {{"compute", "--d1", "1000", "--d2", "500", "--d3", "1000", "--h1", "-99999", "--h2",
        "-99999", "--freq", "1", "--method", "screen"},
       " 1st top: first Fresnel zone 13382.599 m, clearance   7.472 of it: clear."},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(c.args);
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::vector<std::string> lines = Lines(run.output);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
        << "no line \"" << c.line << "\" in\n"
        << run.output;
  }
}

// The screen's figures from the JSON numbers: rounded to the screen's decimals, in the
// screen's units, they give the screen's text; and each is the engine's double exactly.
TEST(ComputeJson, TheNumbersAreTheEnginesInFullAndRoundToTheScreen) {
  const cli_test::RunResult run = RunKalpore2(WorkedExample({"--format", "json"}));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(Lines(run.output).size(), 1u);
  const nlohmann::json record = nlohmann::json::parse(run.output);

  std::vector<std::string> keys;
  for (const auto& item : record.items()) keys.push_back(item.key());
  EXPECT_EQ(keys.size(), kComputeFields.size());
  // nlohmann sorts its keys; the order is checked on the CSV header below.

  const struct {
    const char* key;
    double scale;
    int decimals;
    const char* screen;
  } kShown[] = {
      {"basic_loss_db", 1, 1, "100.4"},   {"diffraction1_db", 1, 1, "16.3"},
      {"angle1_deg", 1, 1, "1.7"},        {"diffraction2_db", 1, 1, "8.1"},
      {"angle2_deg", 1, 1, "0.3"},        {"total_loss_db", 1, 1, "124.8"},
      {"overall_loss_db", 1, 1, "124.8"}, {"field_uv_per_m", 1e3, 1, "2.2"},
      {"power_pw", 1, 2, "32.96"},        {"voltage_uv", 1, 2, "40.59"},
      {"margin1_m", 1, 3, "100.005"},     {"margin2_m", 1, 3, "16.669"},
  };
  for (const auto& shown : kShown)
    EXPECT_EQ(
        text::FormatNumber(record.at(shown.key).get<double>() / shown.scale, 0, shown.decimals),
        shown.screen)
        << shown.key;

  const PathResults engine = WorkedResults();
  EXPECT_EQ(record.at("total_loss_db").get<double>(), engine.totalLossDb);
  EXPECT_EQ(record.at("power_pw").get<double>(), engine.powerPicowatts);
  EXPECT_EQ(record.at("v1").get<double>(), engine.v1);
  EXPECT_EQ(record.at("wavelength_m").get<double>(), 3.0);
  EXPECT_EQ(record.at("effective1"), true);
  EXPECT_EQ(record.at("effective2"), true);
  EXPECT_EQ(record.at("corrected"), "");
  EXPECT_EQ(record.at("power_w").get<double>(), 100.0);
}

TEST(ComputeCsv, AHeaderInTheDocumentedOrderAndOneRowThatReadsBackExactly) {
  const cli_test::RunResult run = RunKalpore2(WorkedExample({"--format", "csv"}));
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 2u);
  std::string header;
  for (const std::string& field : kComputeFields) header += (header.empty() ? "" : ",") + field;
  EXPECT_EQ(lines[0], header);

  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t comma; (comma = lines[1].find(',', start)) != std::string::npos;
       start = comma + 1)
    cells.push_back(lines[1].substr(start, comma - start));
  cells.push_back(lines[1].substr(start));
  ASSERT_EQ(cells.size(), kComputeFields.size());
  const PathResults engine = WorkedResults();
  EXPECT_EQ(std::stod(cells[22]), engine.totalLossDb);
  EXPECT_EQ(std::stod(cells[24]), engine.fieldMicrovoltsPerMetre);
  EXPECT_EQ(std::stod(cells[26]), engine.voltageMicrovolts);
  EXPECT_EQ(cells[9], "");
  EXPECT_EQ(cells[13], "true");
}

// Corrections: the values after correction in the record and the inputs named in the
// order the bounds make them, D2 after the heights it depends on.
TEST(ComputeCorrections, AreAppliedAndNamed) {
  const struct {
    std::vector<std::string> args;
    std::string corrected;
  } kCases[] = {
      {{"--d1", "10", "--d2", "5", "--d3", "10", "--h1", "0", "--h2", "150", "--freq", "100"},
       "h1_m"},
      {{"--d1", "0", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq", "0.001"},
       "d1_km;h1_m;freq_mhz"},
      {{"--d1", "10", "--d2", "0.01", "--d3", "10", "--h1", "20000", "--h2", "150", "--freq", "100",
        "--tx-gain", "0", "--rx-gain", "0.05"},
       "h1_m;d2_km;tx_gain;rx_gain"},
      {{"--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq", "100",
        "--power", "-3"},
       ""},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args{"compute", "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const cli_test::RunResult run = RunKalpore2(args);
    ASSERT_EQ(run.status, 0) << run.messages;
    const nlohmann::json record = nlohmann::json::parse(run.output);
    EXPECT_EQ(record.at("corrected"), c.corrected) << c.args[7];
  }

  // The corrected value itself: 0 m becomes 0.0001 m; 20000 m over 10 km becomes
  // 999.999 x 10 m, and D2 is then held at the height difference / 999.999.
  const nlohmann::json held = nlohmann::json::parse(
      RunKalpore2({"compute", "--format", "json", "--d1", "10", "--d2", "0.01", "--d3", "10",
                   "--h1", "20000", "--h2", "150", "--freq", "100"})
          .output);
  EXPECT_EQ(held.at("h1_m").get<double>(), 999.999 * 10);
  EXPECT_EQ(held.at("d2_km").get<double>(), bounds::TopsDistance(0.01, 999.999 * 10, 150));
  const nlohmann::json zero =
      nlohmann::json::parse(RunKalpore2({"compute", "--format", "json", "--d1", "10", "--d2", "5",
                                         "--d3", "10", "--h1", "0", "--h2", "150", "--freq", "100"})
                                .output);
  EXPECT_EQ(zero.at("h1_m").get<double>(), 0.0001);
}

TEST(ComputeText, SaysEachCorrectionInWordsAndBothIneffectiveMessages) {
  const cli_test::RunResult run = RunKalpore2({"compute", "--d1", "0", "--d2", "5", "--d3", "10",
                                               "--h1", "-200", "--h2", "-150", "--freq", "100"});
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0],
            " A. Slant distance D1, kilometres    0.001      G. Tx ant.  power gain     1.0");
  EXPECT_EQ(lines[3], " D. Height 1st obstructn,  metres     -1.0");
  EXPECT_EQ(lines[6], " D1 was 0 km and is taken as 0.001 km.");
  EXPECT_EQ(lines[7], " The 1st height was -200 m and is taken as -0.999999 m.");
  EXPECT_EQ(lines[8], "");
  // Both tops below their lines: the screen's two messages, the 2nd first.
  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 3], " 2nd obstruction is not high enough to have much affect.");
  EXPECT_EQ(lines[n - 2], " 1st obstruction is not high enough to have much effect.");
}

}  // namespace
