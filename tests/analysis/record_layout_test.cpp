// The record of a path: the field names every face gives, in their order, and the values
// taken from the analysis.

#include "analysis/record_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using analysis::Cell;
using analysis::NamedValue;

const std::vector<std::string> kInputs = {"d1_km",    "d2_km",   "d3_km",   "h1_m",   "h2_m",
                                          "freq_mhz", "tx_gain", "rx_gain", "power_w"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RecordLayout, TheScreensRecordNamesItsFieldsInOrder) {
  const std::vector<std::string> expected =
      Join(kInputs, {"corrected", "wavelength_m", "margin1_m", "margin2_m", "effective1",
                     "effective2", "angle1_deg", "angle2_deg", "v1", "v2", "diffraction1_db",
                     "diffraction2_db", "basic_loss_db", "total_loss_db", "overall_loss_db",
                     "field_uv_per_m", "power_pw", "voltage_uv"});
  EXPECT_EQ(analysis::FieldNames(analysis::ComputeLayout()), expected);
  EXPECT_EQ(analysis::FieldNames(analysis::BatchLayout()), Join(expected, {"error"}));
}

TEST(RecordLayout, MethodsSideBySideEndEachNameInTheirSuffix) {
  analysis::AnalysisOptions options;
  options.methods = *analysis::MethodsNamed("all");
  options.sideBySide = true;
  const std::vector<std::string> names = analysis::FieldNames(analysis::ComputeLayout(options));
  for (const char* name :
       {"bulge1_m", "verdict2", "method_screen", "total_loss_db_ep_lc", "voltage_uv_vogler"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(names.back(), "voltage_uv_vogler");
}

TEST(RecordLayout, RecordValuesGiveEachFieldByNameAndKind) {
  PathInputs entered{10, 5, 10, 200, 150, 100, 1, 1, 100};
  entered.txGain = 0;  // corrected to 0.1
  const analysis::RecordLayout layout = analysis::BatchLayout();
  const std::vector<NamedValue> values =
      analysis::RecordValues(layout, analysis::AnalysePath(entered));
  ASSERT_EQ(values.size(), layout.size());
  const auto named = [&](std::string_view name) {
    for (const NamedValue& v : values)
      if (v.name == name) return v;
    ADD_FAILURE() << name;
    return NamedValue{};
  };
  EXPECT_EQ(named("d1_km").number, 10);
  EXPECT_EQ(named("tx_gain").number, 0.1);
  EXPECT_EQ(named("corrected").kind, Cell::Kind::kText);
  EXPECT_EQ(named("corrected").text, "tx_gain");
  EXPECT_EQ(named("effective2").kind, Cell::Kind::kBoolean);
  EXPECT_TRUE(named("effective2").flag);
  EXPECT_NEAR(named("total_loss_db").number, 124.820, 5e-4);
  EXPECT_EQ(named("error").text, "");
}

TEST(RecordLayout, APathWithoutResultsLeavesItsResultsEmpty) {
  PathInputs entered{10, 5, 10, 200, 150, 100, 1, 1, 100};
  entered.d3Km = std::numeric_limits<double>::quiet_NaN();
  const analysis::RecordLayout layout = analysis::BatchLayout();
  const std::vector<NamedValue> values =
      analysis::RecordValues(layout, analysis::AnalysePath(entered));
  for (const NamedValue& v : values) {
    if (v.name == "error") {
      EXPECT_EQ(v.text, analysis::kNoSolution);
    } else if (v.name == "total_loss_db" || v.name == "v1" || v.name == "effective1") {
      EXPECT_EQ(v.kind, Cell::Kind::kEmpty) << v.name;
    }
  }
}

TEST(RecordLayout, ASweepPointNamesTheVariedInputFirst) {
  analysis::AnalysisOptions options;
  options.methods = {analysis::MethodChoice{}};
  const std::vector<std::string> names =
      analysis::FieldNames(analysis::SweepLayout(InputField::Frequency, options));
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "freq_mhz");
  EXPECT_EQ(names[1], "corrected");
  EXPECT_EQ(names[4], "method");
  EXPECT_EQ(names.back(), "error");
}

}  // namespace
