// kalpore2 terrain on profiles the tests write: the two dominant edges handed to the
// two-edge methods as compute and batch take them, many profiles in one file, and each
// kind of bad input with its message and status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_command_line.h"
#include "pictures/raster.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;

// A profile of flat ground at groundMetres every stepKm over lengthKm, with the peaks
// (distance, height) on their points, under the given path name when not empty.
std::string Profile(double lengthKm, double stepKm, double groundMetres,
                    const std::vector<std::pair<double, double>>& peaks,
                    const std::string& path = {}) {
  std::string text;
  const int steps = static_cast<int>(std::lround(lengthKm / stepKm));
  for (int i = 0; i <= steps; ++i) {
    double height = groundMetres;
    for (const auto& [d, h] : peaks)
      if (std::lround(d / stepKm) == i) height = h;
    char row[96];
    std::snprintf(row, sizeof row, "%s%.10g,%.10g\n", path.empty() ? "" : (path + ",").c_str(),
                  i * stepKm, height);
    text += row;
  }
  return text;
}

const std::vector<std::string> kPath = {"--freq", "400", "--tx-height", "10", "--rx-height", "10"};

std::vector<std::string> Terrain(const std::vector<std::string>& more) {
  std::vector<std::string> args = {"terrain", "-"};
  args.insert(args.end(), kPath.begin(), kPath.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

nlohmann::json TerrainJson(const std::string& input, const std::vector<std::string>& more) {
  std::vector<std::string> args = Terrain(more);
  args.insert(args.end(), {"--format", "json"});
  const cli_test::RunResult run = RunKalpore2(args, input);
  EXPECT_EQ(run.status, 0) << run.messages;
  return nlohmann::json::parse(run.output);
}

std::string Text(const nlohmann::json& number) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", number.get<double>());
  return text;
}

// Tops 60 m and 45 m above the line between 10 m masts, at 6 and 15 km of 25 km.
const std::string kTwoPeaks = "distance_km,height_m\n" + Profile(25, 0.5, 0, {{6, 70}, {15, 55}});

TEST(TerrainCommand, TwoEdgeMethodsAreComputesOnTheCalculatorsInputs) {
  for (const char* method : {"screen", "ep-exact", "ep-lc", "p526", "vogler"}) {
    const nlohmann::json t = TerrainJson(kTwoPeaks, {"--method", method});
    const cli_test::RunResult compute =
        RunKalpore2({"compute", "--d1", Text(t["d1_km"]), "--d2", Text(t["d2_km"]), "--d3",
                     Text(t["d3_km"]), "--h1", Text(t["h1_m"]), "--h2", Text(t["h2_m"]), "--freq",
                     Text(t["freq_mhz"]), "--method", method, "--format", "json"});
    ASSERT_EQ(compute.status, 0) << compute.messages;
    const nlohmann::json c = nlohmann::json::parse(compute.output);
    EXPECT_EQ(t["diffraction_db"], c["diffraction_db"]) << method;
    EXPECT_EQ(t["edge1_km"], 6) << "the main edge has the larger v";
    EXPECT_EQ(t["edge2_km"], 15);
  }
  // screen is the calculator's own: its losses, not those along the straight line.
  const nlohmann::json screen = TerrainJson(kTwoPeaks, {"--method", "screen"});
  const nlohmann::json vogler = TerrainJson(kTwoPeaks, {"--method", "vogler"});
  EXPECT_NE(screen["free_space_db"], vogler["free_space_db"]);
}

TEST(TerrainCommand, ItsCsvPipedToBatchGivesTheSameFigures) {
  const cli_test::RunResult terrain =
      RunKalpore2(Terrain({"--method", "vogler", "--format", "csv"}), kTwoPeaks);
  ASSERT_EQ(terrain.status, 0);
  const cli_test::RunResult batch =
      RunKalpore2({"batch", "--method", "vogler", "--format", "jsonl"}, terrain.output);
  ASSERT_EQ(batch.status, 0) << batch.messages;
  const nlohmann::json b = nlohmann::json::parse(batch.output);
  const nlohmann::json t = TerrainJson(kTwoPeaks, {"--method", "vogler"});
  EXPECT_EQ(b["diffraction_db"], t["diffraction_db"]);
  EXPECT_EQ(b["in_diffraction_db"], Text(t["diffraction_db"]));
}

TEST(TerrainCommand, OnePeakGivesOneEdgeAndEmptyCalculatorInputs) {
  const std::string onePeak = "distance_km,height_m\n" + Profile(25, 0.5, 0, {{15, 90}});
  const nlohmann::json all = TerrainJson(onePeak, {"--method", "all"});
  EXPECT_TRUE(all["edge2_km"].is_null());
  EXPECT_TRUE(all["d1_km"].is_null());
  // Every two-edge method gives the main edge's J(v), which Deygout gives too.
  for (const char* suffix : {"screen", "ep_exact", "ep_lc", "p526", "vogler"})
    EXPECT_EQ(all[std::string("diffraction_db_") + suffix], all["diffraction_db_deygout"]);
}

TEST(TerrainCommand, AnswersEachProfileOfAFileInOrderAndGoesOnPastABadOne) {
  std::string input = "path,distance_km,height_m\n" + Profile(10, 1, 5, {{4, 40}}, "first");
  input += "second,0,5\nsecond,1,x\nsecond,2,5\n";
  input += Profile(12, 1, 5, {{7, 50}}, "third");
  const cli_test::RunResult run = RunKalpore2(Terrain({"--format", "csv"}), input);
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.messages, "kalpore2: -: line 14, column height_m: \"x\" is not a number\n");
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(0, 9), "first,11,");
  EXPECT_EQ(lines[2].substr(0, 7), "second,");
  EXPECT_NE(lines[2].find("line 14, column height_m"), std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 9), "third,13,");
}

TEST(TerrainCommand, BadProfilesNameTheirLineAndAreDataErrors) {
  const struct {
    std::string input;
    std::string message;
  } kCases[] = {
      {"distance_km,height_m\n0.5,1\n1,2\n2,3\n",
       "line 2, column distance_km: a profile must start at 0, not 0.5"},
      {"distance_km,height_m\n0,1\n2,2\n1,3\n",
       "line 4, column distance_km: 1 does not increase on 2"},
      {"distance_km,height_m\n0,1\n1,2\n",
       "line 2: the profile has 2 points where at least three are needed"},
      {"distance_km,elevation\n0,1\n1,2\n2,3\n", "line 1: no column height_m"},
      {"distance_km,height_m,zone\n0,1,land\n1,2,lake\n2,3,sea\n",
       "line 3, column zone: \"lake\" is neither land nor sea"},
      {"distance_km,height_m\n0,1\n1,2,3\n2,3\n", "line 3: 3 cells where the header has 2"},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(Terrain({"--format", "json"}), c.input);
    EXPECT_EQ(run.status, 65) << c.input;
    EXPECT_EQ(run.messages, "kalpore2: -: " + c.message + "\n");
    EXPECT_EQ(nlohmann::json::parse(run.output)["error"], c.message);
  }
}

TEST(TerrainCommand, BadOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--freq", "50"},
       "--freq: 50 MHz is outside 100 MHz to 50 GHz, where delta-bullington holds"},
      {{"--freq", "60000", "--method", "bullington"},
       "--freq: 60000 MHz is outside 100 MHz to 50 GHz, where bullington holds"},
      {{"--tx-height", "-1"}, "--tx-height: \"-1\" is negative"},
      {{"--freq", "x"}, "--freq: \"x\" is not a number"},
      {{"--k", "0"}, "--k: \"0\" is not positive"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"terrain", "-"};
    std::vector<std::string> options = kPath;
    for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
      const auto at = std::find(options.begin(), options.end(), c.args[i]);
      if (at != options.end()) {
        *(at + 1) = c.args[i + 1];
      } else {
        options.insert(options.end(), {c.args[i], c.args[i + 1]});
      }
    }
    args.insert(args.end(), options.begin(), options.end());
    const cli_test::RunResult run = RunKalpore2(args, kTwoPeaks);
    EXPECT_EQ(run.status, 64) << c.message;
    EXPECT_EQ(run.messages, "kalpore2: " + c.message + " (see 'kalpore2 terrain --help')\n");
  }
  // Deygout and the two-edge methods take any frequency.
  EXPECT_EQ(RunKalpore2({"terrain", "-", "--freq", "50", "--tx-height", "10", "--rx-height", "10",
                         "--method", "deygout"},
                        kTwoPeaks)
                .status,
            0);
  EXPECT_EQ(RunKalpore2(Terrain({"--k", "1.5", "--earth-radius", "9000"}), kTwoPeaks).status, 64);
}

TEST(TerrainCommand, AFileThatCannotBeOpenedLosesNoOtherProfile) {
  const cli_test::RunResult run =
      RunKalpore2({"terrain", "/nonexistent/profile.csv", "-", "--freq", "400", "--tx-height", "10",
                   "--rx-height", "10", "--format", "csv"},
                  kTwoPeaks);
  EXPECT_EQ(run.status, 66);
  EXPECT_EQ(run.messages,
            "kalpore2: cannot open /nonexistent/profile.csv: No such file or directory\n");
  EXPECT_EQ(Lines(run.output).size(), 2u);
}

// An output that is one of the inputs, through any link, is refused before anything is
// written: -o F would empty F, and F >> F would read its own output.
TEST(TerrainCommand, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
  const std::filesystem::path dir = testing::TempDir();
  const std::string input = dir / "kalpore2_terrain_own_input.csv";
  const std::string link = dir / "kalpore2_terrain_own_input_link.csv";
  std::ofstream(input) << kTwoPeaks;
  std::filesystem::remove(link);
  std::filesystem::create_symlink(input, link);
  const struct {
    std::vector<std::string> args;
    bool appendToInput;  // standard output is the input, opened for appending
    std::string message;
  } kCases[] = {
      {{"terrain", input, "-o", input}, false, "kalpore2: the output " + input + " is the input"},
      {{"terrain", "/nonexistent.csv", link, "-o", input},
       false,
       "kalpore2: the output " + input + " is the input"},
      {{"terrain", input}, true, "kalpore2: standard output is the input " + input},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), kPath.begin(), kPath.end());
    const int outputFd = c.appendToInput ? ::open(input.c_str(), O_WRONLY | O_APPEND) : -1;
    cli::StringSource source("");
    cli::FdSink fileOutput(outputFd);
    cli::StringSink stringOutput, messages;
    cli::ByteSink& output =
        c.appendToInput ? static_cast<cli::ByteSink&>(fileOutput) : stringOutput;
    cli::Io io{source, output, messages, -1, false, outputFd, {}};
    EXPECT_EQ(cli::RunCommandLine(args, io), 64) << c.message;
    EXPECT_EQ(messages.Text(), c.message + " (see 'kalpore2 terrain --help')\n");
    if (outputFd >= 0) ::close(outputFd);
    std::ifstream kept(input);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), kTwoPeaks) << c.message;
  }
  std::filesystem::remove(link);
  std::filesystem::remove(input);
}

TEST(TerrainCommand, HelpNamesEveryOptionWithItsUnitAndDefault) {
  const cli_test::RunResult run = RunKalpore2({"terrain", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* text :
       {"--freq MHZ", "--tx-height M", "--rx-height M", "--k K", "4/3", "--earth-radius KM",
        "--polarisation POL", "horizontal", "--method NAME", "--format FORMAT", "--output FILE",
        "--tx-gain G", "--rx-gain G", "--power W", "100 MHz to 50 GHz", "v <= -0.78"})
    EXPECT_NE(run.output.find(text), std::string::npos) << text;
}

TEST(TerrainCommand, DrawsOneProfileByTheOutputsExtension) {
  pictures_test::ScratchDir dir;
  for (const char* name : {"profile.svg", "profile.png", "profile.pdf"}) {
    const cli_test::RunResult run =
        RunKalpore2(Terrain({"--method", "all", "-o", (dir / name).string()}), kTwoPeaks);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
  }
  const std::string text = pictures_test::PdfText(dir / "profile.pdf");
  EXPECT_NE(text.find("vogler: diffraction"), std::string::npos) << text;

  const std::string two = "path,distance_km,height_m\n" + Profile(10, 1, 5, {{4, 40}}, "a") +
                          Profile(10, 1, 5, {{4, 40}}, "b");
  const cli_test::RunResult many = RunKalpore2(Terrain({"-o", (dir / "two.png").string()}), two);
  EXPECT_EQ(many.status, 64);
  EXPECT_EQ(many.messages,
            "kalpore2: a picture takes one profile; - holds 2 (see 'kalpore2 terrain --help')\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "two.png"));
  EXPECT_EQ(RunKalpore2(Terrain({"-o", "/nonexistent/dir/p.svg"}), kTwoPeaks).status, 73);
}

TEST(TerrainCommand, OnSeveralThreadsWritesWhatOneThreadWrites) {
  std::string input = "path,distance_km,height_m\n";
  for (int i = 0; i < 40; ++i) {
    const std::string name = std::string("p").append(std::to_string(i));
    input += i == 17 ? std::string(name).append(",0,5\n").append(name).append(",1,x\n")
                     : Profile(10 + i % 7, 0.25, 5, {{4, 40.0 + i}, {7, 30.0 + 2 * i}}, name);
  }
  const cli_test::RunResult one =
      RunKalpore2(Terrain({"--method", "all", "--format", "csv", "--jobs", "1"}), input);
  const cli_test::RunResult four =
      RunKalpore2(Terrain({"--method", "all", "--format", "csv", "--jobs", "4"}), input);
  EXPECT_EQ(one.status, 65);
  EXPECT_EQ(four.status, 65);
  EXPECT_EQ(four.output, one.output);
  EXPECT_EQ(four.messages, one.messages);
  EXPECT_EQ(Lines(one.output).size(), 41u);
}

}  // namespace
