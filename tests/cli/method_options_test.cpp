#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/run_command_line.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;
using cli_test::WorkedExample;

constexpr double kLight = 299792458;
constexpr double kEarthKm = 6371;

nlohmann::json ComputeJson(const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--format", "json"});
  const cli_test::RunResult run = RunKalpore2(all);
  EXPECT_EQ(run.status, 0) << run.messages;
  return nlohmann::json::parse(run.output);
}

// A flat path given by its horizontal spans (m) and heights above the Tx-Rx line (m),
// entered as the slant distances the calculator takes.
std::vector<std::string> SpansPath(double r1, double r2, double r3, double h1, double h2,
                                   double mhz) {
  char text[6][40];
  std::snprintf(text[0], sizeof text[0], "%.17g", std::hypot(r1, h1) / 1000);
  std::snprintf(text[1], sizeof text[1], "%.17g", std::hypot(r2, h1 - h2) / 1000);
  std::snprintf(text[2], sizeof text[2], "%.17g", std::hypot(r3, h2) / 1000);
  std::snprintf(text[3], sizeof text[3], "%.17g", h1);
  std::snprintf(text[4], sizeof text[4], "%.17g", h2);
  std::snprintf(text[5], sizeof text[5], "%.17g", mhz);
  return {"compute", "--d1",  text[0], "--d2",  text[1],  "--d3", text[2],
          "--h1",    text[3], "--h2",  text[4], "--freq", text[5]};
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Vogler's exact two-screen losses as published (NTIA TR-26-580, 1500 MHz, antennas on
// the ground): the exact method gives them to 0.002 dB, and so does ep-lc on the deeply
// shadowed case, whose large-v limit is exact.
TEST(ComputeMethods, GiveThePublishedTwoScreenLosses) {
  const struct {
    std::vector<std::string> path;
    const char* method;
    double publishedDb;
  } kCases[] = {
      {SpansPath(1600, 2400, 1600, 240, 200, 1500), "vogler", 71.448},
      {SpansPath(1600, 2400, 1600, 240, 200, 1500), "ep-lc", 71.448},
      {SpansPath(800, 1200, 800, 2.4, 2.0, 1500), "vogler", 13.991},
  };
  for (const auto& c : kCases) {
    const nlohmann::json record = ComputeJson(With(c.path, {"--method", c.method}));
    EXPECT_NEAR(record.at("diffraction_db").get<double>(), c.publishedDb, 0.002) << c.method;
    EXPECT_EQ(record.at("method"), c.method);
  }
  // The spacing correction is what lifts ep-lc to the exact figure there, and it says so.
  const nlohmann::json lc =
      ComputeJson(With(SpansPath(1600, 2400, 1600, 240, 200, 1500), {"--method", "ep-lc"}));
  EXPECT_EQ(lc.at("lc_applied"), true);
  const nlohmann::json exact =
      ComputeJson(With(SpansPath(1600, 2400, 1600, 240, 200, 1500), {"--method", "ep-exact"}));
  EXPECT_EQ(exact.at("lc_applied"), false);
  EXPECT_LT(exact.at("diffraction_db").get<double>(), 71.448 - 0.5);
}

// One method's set: the edge losses only where the method splits by edge; the total and
// overall losses built on the diffraction loss and the free-space loss with c/f.
TEST(ComputeMethods, OneMethodGivesOneSetUnsuffixed) {
  const nlohmann::json vogler =
      ComputeJson(WorkedExample({"--method", "vogler", "--tx-gain", "10", "--rx-gain", "2"}));
  EXPECT_TRUE(vogler.at("diffraction1_db").is_null());
  EXPECT_TRUE(vogler.at("diffraction2_db").is_null());
  const double pathKm = 25, lambda = kLight / 100e6;
  const double freeSpaceDb = 20 * std::log10(4 * M_PI * pathKm * 1000 / lambda);
  EXPECT_NEAR(vogler.at("basic_loss_db").get<double>(), freeSpaceDb, 1e-9);
  EXPECT_NEAR(vogler.at("total_loss_db").get<double>(),
              vogler.at("diffraction_db").get<double>() + freeSpaceDb, 1e-9);
  EXPECT_NEAR(vogler.at("overall_loss_db").get<double>(),
              vogler.at("total_loss_db").get<double>() - 10 * std::log10(20.0), 1e-9);
  // 100 W through the overall loss into a matched receiver, in picowatts.
  EXPECT_NEAR(vogler.at("power_pw").get<double>() /
                  (100e12 * std::pow(10, -vogler.at("overall_loss_db").get<double>() / 10)),
              1, 1e-12);

  const nlohmann::json deygout = ComputeJson(WorkedExample({"--method", "deygout"}));
  EXPECT_NEAR(
      deygout.at("diffraction1_db").get<double>() + deygout.at("diffraction2_db").get<double>(),
      deygout.at("diffraction_db").get<double>(), 1e-9);
  EXPECT_FALSE(deygout.contains("total_loss_db_deygout"));
}

// --method all: one set per method, each name suffixed with the method's, '-' as '_', in
// the order screen, ep-exact, ep-lc, deygout, p526, vogler.
TEST(ComputeMethods, AllGivesEverySetSuffixedInOrder) {
  const cli_test::RunResult run =
      RunKalpore2(WorkedExample({"--method", "all", "--format", "csv"}));
  ASSERT_EQ(run.status, 0);
  const std::string header = Lines(run.output).at(0);
  const char* kSuffixes[] = {"_screen", "_ep_exact", "_ep_lc", "_deygout", "_p526", "_vogler"};
  std::size_t last = 0;
  for (const char* suffix : kSuffixes) {
    for (const char* field : {"method", "diffraction1_db", "diffraction2_db", "diffraction_db",
                              "lc_applied", "total_loss_db", "overall_loss_db"}) {
      // By append: a literal + a temporary string sets off g++ 12's false -Wrestrict.
      const std::size_t at = header.find(std::string(",").append(field).append(suffix).append(","));
      ASSERT_NE(at, std::string::npos) << field << suffix;
    }
    const std::size_t at = header.find(std::string(",method").append(suffix).append(","));
    EXPECT_GT(at, last) << suffix;
    last = at;
  }
  EXPECT_EQ(header.find(",total_loss_db,"), std::string::npos);

  const nlohmann::json record = ComputeJson(WorkedExample({"--method", "all"}));
  EXPECT_EQ(record.at("method_ep_lc"), "ep-lc");
  EXPECT_TRUE(record.at("diffraction1_db_vogler").is_null());
  // The screen's set is the screen's record, bit for bit.
  const nlohmann::json plain = ComputeJson(WorkedExample());
  for (const char* field : {"diffraction1_db", "diffraction2_db", "basic_loss_db", "total_loss_db",
                            "overall_loss_db", "power_pw", "voltage_uv"})
    EXPECT_EQ(record.at(std::string(field) + "_screen"), plain.at(field)) << field;
}

// Without --method and --k the record is the one compute always wrote; --method screen
// keeps its figures, bit for bit, and adds the new fields.
TEST(ComputeMethods, TheScreenIsTheDefaultAndUnchanged) {
  const cli_test::RunResult plain = RunKalpore2(WorkedExample({"--format", "csv"}));
  const std::string header = Lines(plain.output).at(0);
  EXPECT_EQ(header.find("method"), std::string::npos);
  EXPECT_EQ(header.find("bulge"), std::string::npos);
  const nlohmann::json before = ComputeJson(WorkedExample());
  const nlohmann::json screen = ComputeJson(WorkedExample({"--method", "screen"}));
  for (const auto& item : before.items())
    EXPECT_EQ(screen.at(item.key()), item.value()) << item.key();
  EXPECT_EQ(screen.at("bulge1_m"), 0.0);
  EXPECT_EQ(screen.at("lc_applied"), false);
  EXPECT_EQ(
      screen.at("diffraction_db").get<double>(),
      before.at("diffraction1_db").get<double>() + before.at("diffraction2_db").get<double>());
}

// --k: each top rises by 1000 d_tx d_rx / (2 k 6371) m, over its horizontal distances
// to the antennas. Every method, the screen's included, then gives what it gives on a
// flat path whose tops stand that much higher over the same spans.
TEST(ComputeEarthBulge, RaisesEachTopBeforeAnyMethodRuns) {
  const double r1 = 12000, r2 = 6000, r3 = 9000, h1 = 40, h2 = 25, k = 4.0 / 3;
  const double bulge1 = 1000 * (r1 / 1000) * ((r2 + r3) / 1000) / (2 * k * kEarthKm);
  const double bulge2 = 1000 * ((r1 + r2) / 1000) * (r3 / 1000) / (2 * k * kEarthKm);
  for (const char* method : {"screen", "ep-exact", "p526", "vogler"}) {
    const nlohmann::json curved = ComputeJson(With(
        SpansPath(r1, r2, r3, h1, h2, 450), {"--k", "1.3333333333333333", "--method", method}));
    EXPECT_NEAR(curved.at("bulge1_m").get<double>(), bulge1, 1e-9);
    EXPECT_NEAR(curved.at("bulge2_m").get<double>(), bulge2, 1e-9);
    const nlohmann::json raised = ComputeJson(
        With(SpansPath(r1, r2, r3, h1 + bulge1, h2 + bulge2, 450), {"--method", method}));
    EXPECT_EQ(raised.at("bulge1_m"), 0.0);
    EXPECT_NEAR(curved.at("diffraction_db").get<double>(),
                raised.at("diffraction_db").get<double>(), 1e-6)
        << method;
    EXPECT_NEAR(curved.at("margin1_m").get<double>(), raised.at("margin1_m").get<double>(), 1e-6);
    // The inputs are reported as they were entered.
    EXPECT_EQ(curved.at("h1_m").get<double>(), h1);
  }
  // The bulge deepens the shadow: the loss grows as k shrinks.
  const auto loss = [&](const char* kText) {
    return ComputeJson(
               With(SpansPath(r1, r2, r3, h1, h2, 450), {"--k", kText, "--method", "vogler"}))
        .at("total_loss_db")
        .get<double>();
  };
  EXPECT_LT(loss("4"), loss("1.333"));
  EXPECT_LT(loss("1.333"), loss("0.5"));
}

// Fresnel clearance: the radius sqrt(lambda d_tx d_rx / (d_tx + d_rx)) of the whole path
// with lambda = c/f, the clearance minus the height over it, and the verdicts at 0 and 0.6.
TEST(ComputeClearance, GivesTheRadiusTheFractionAndTheVerdict) {
  const double r1 = 5000, r2 = 2000, r3 = 8000, mhz = 900;
  const double lambda = kLight / (mhz * 1e6);
  const double radius1 = std::sqrt(lambda * r1 * (r2 + r3) / (r1 + r2 + r3));
  const double radius2 = std::sqrt(lambda * (r1 + r2) * r3 / (r1 + r2 + r3));
  const struct {
    double fraction1, fraction2;  // of each top's radius, below the line
    const char* verdict1;
    const char* verdict2;
  } kCases[] = {
      {0.8, 0.61, "clear", "clear"},
      {0.59, 0.01, "partial", "partial"},
      {-0.01, -2, "obstructed", "obstructed"},
      {1.5, 0.3, "clear", "partial"},
  };
  for (const auto& c : kCases) {
    const nlohmann::json record =
        ComputeJson(With(SpansPath(r1, r2, r3, -c.fraction1 * radius1, -c.fraction2 * radius2, mhz),
                         {"--method", "p526"}));
    EXPECT_NEAR(record.at("fresnel1_m").get<double>(), radius1, 1e-9 * radius1);
    EXPECT_NEAR(record.at("fresnel2_m").get<double>(), radius2, 1e-9 * radius2);
    EXPECT_NEAR(record.at("clearance1").get<double>(), c.fraction1, 1e-9);
    EXPECT_NEAR(record.at("clearance2").get<double>(), c.fraction2, 1e-9);
    EXPECT_EQ(record.at("verdict1"), c.verdict1) << c.fraction1;
    EXPECT_EQ(record.at("verdict2"), c.verdict2) << c.fraction2;
  }
}

TEST(ComputeMethods, BadValuesOfTheNewOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> change;
    const char* message;
  } kCases[] = {
      {{"--k", "0"},
       "kalpore2: --k: \"0\" is not a positive factor (see 'kalpore2 compute --help')\n"},
      {{"--k", "-1.3"},
       "kalpore2: --k: \"-1.3\" is not a positive factor (see 'kalpore2 compute --help')\n"},
      {{"--k", "4/3"}, "kalpore2: --k: \"4/3\" is not a number (see 'kalpore2 compute --help')\n"},
      {{"--k", "inf"}, "kalpore2: --k: \"inf\" is not a number (see 'kalpore2 compute --help')\n"},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(WorkedExample(c.change));
    EXPECT_EQ(run.status, 64) << c.change[1];
    EXPECT_EQ(run.messages, c.message);
    EXPECT_EQ(run.output, "");
  }
  const cli_test::RunResult unknown = RunKalpore2(WorkedExample({"--method", "exact"}));
  EXPECT_EQ(unknown.status, 64);
  EXPECT_NE(unknown.messages.find("--method"), std::string::npos) << unknown.messages;
}

// The text format says the bulge, the clearances and each method's losses in words. The
// bulge at both tops of 1.6, 2.4, 1.6 km with k = 4: 1000 x 1.6 x 4 / (2 x 4 x 6371) m.
TEST(ComputeText, SaysTheMethodsFiguresInWords) {
  const cli_test::RunResult run = RunKalpore2(
      With(SpansPath(1600, 2400, 1600, 240, 200, 1500), {"--method", "all", "--k", "4"}));
  ASSERT_EQ(run.status, 0) << run.messages;
  const std::string& text = run.output;
  EXPECT_NE(text.find(" Earth bulge with k = 4:   0.126 m at the 1st top,   0.126 m at the 2nd.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" 1st top: first Fresnel zone"), std::string::npos);
  EXPECT_NE(text.find(": obstructed.\n"), std::string::npos);
  EXPECT_NE(text.find(" By screen, wavelength 300/f:\n"), std::string::npos);
  EXPECT_NE(text.find(" By vogler, wavelength c/f:\n"), std::string::npos);
  EXPECT_NE(text.find("    1st obstruction diffraction loss  not split by edge\n"),
            std::string::npos);
  EXPECT_NE(text.find("with the spacing correction Lc\n"), std::string::npos);
  for (const std::string& line : Lines(text)) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ComputeHelp, SaysWhichWavelengthTheMethodsTake) {
  for (const char* command : {"compute", "batch"}) {
    const cli_test::RunResult run = RunKalpore2({command, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("c = 299 792 458 m/s"), std::string::npos) << command;
    EXPECT_NE(run.output.find("--method"), std::string::npos);
    EXPECT_NE(run.output.find("--k"), std::string::npos);
  }
}

// A batch takes --method and --k for every row: the suffixed sets after the pass-through
// columns, a bad row still one row with its error, and a pass-through column refused
// only when it would repeat a field of the record asked for.
TEST(BatchMethods, AnswerEveryRowWithEverySet) {
  const std::string input =
      "name,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz\n"
      "a,10,5,10,200,150,100\n"
      "b,10,5,10,x,150,100\n";
  const cli_test::RunResult run =
      RunKalpore2({"batch", "--format", "jsonl", "--method", "all", "--k", "1.333"}, input);
  EXPECT_EQ(run.status, 65);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json good = nlohmann::json::parse(lines[0]);
  const nlohmann::json bad = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(good.at("name"), "a");
  EXPECT_GT(good.at("bulge1_m").get<double>(), 0);
  EXPECT_TRUE(good.at("total_loss_db_vogler").is_number());
  EXPECT_TRUE(bad.at("total_loss_db_vogler").is_null());
  EXPECT_TRUE(bad.at("verdict1").is_null());
  EXPECT_EQ(bad.at("error"), "column h1_m: \"x\" is not a number");

  // The same row through compute gives the same figures.
  const nlohmann::json single =
      ComputeJson(WorkedExample({"--power", "1", "--method", "all", "--k", "1.333"}));
  EXPECT_EQ(good.at("total_loss_db_p526"), single.at("total_loss_db_p526"));

  const std::string named = "method,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz\nx,10,5,10,200,150,100\n";
  EXPECT_EQ(RunKalpore2({"batch"}, named).status, 0);
  // Under --method the column is an output field's name: it is copied through renamed.
  const cli_test::RunResult renamed = RunKalpore2({"batch", "--method", "ep-lc"}, named);
  EXPECT_EQ(renamed.status, 0);
  EXPECT_EQ(renamed.output.substr(0, renamed.output.find(',')), "in_method");
  EXPECT_EQ(renamed.output.substr(renamed.output.find('\n') + 1, 2), "x,");
}

}  // namespace
