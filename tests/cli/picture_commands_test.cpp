#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/run_command_line.h"
#include "pictures/raster.h"
#include "text/number_text.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;
using pictures_test::ReadFile;
using pictures_test::ScratchDir;

const std::vector<std::string> kPath{"--d1", "10",   "--d2", "5",    "--d3",
                                     "10",   "--h1", "200",  "--h2", "150"};

std::vector<std::string> Args(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

std::vector<std::string> Profile(const std::vector<std::string>& more) {
  return Args(Args({"profile", "--freq", "100"}, kPath), more);
}

// The sweep of the worked example's path over `vary`, its other inputs fixed.
std::vector<std::string> Sweep(const std::string& vary, const std::vector<std::string>& more) {
  std::vector<std::string> args{"sweep", "--vary", vary};
  const std::vector<std::string> all = Args(kPath, {"--freq", "100"});
  for (std::size_t i = 0; i < all.size(); i += 2) {
    const bool varied = all[i] == "--" + vary.substr(0, vary.find('_')) ||
                        (vary == "freq_mhz" && all[i] == "--freq");
    if (!varied) args.insert(args.end(), {all[i], all[i + 1]});
  }
  return Args(args, more);
}

// One CSV row's cells (the sweep's cells hold no quotes).
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    cells.push_back(line.substr(start, comma - start));
  cells.push_back(line.substr(start));
  return cells;
}

// A sweep's CSV as columns by name.
std::map<std::string, std::vector<std::string>> Columns(const std::string& csv) {
  const std::vector<std::string> lines = Lines(csv);
  std::map<std::string, std::vector<std::string>> columns;
  if (lines.empty()) return columns;
  const std::vector<std::string> names = Cells(lines[0]);
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const std::vector<std::string> cells = Cells(lines[row]);
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
      columns[names[i]].push_back(cells[i]);
  }
  return columns;
}

std::vector<double> Numbers(const std::vector<std::string>& cells) {
  std::vector<double> numbers;
  for (const std::string& cell : cells) numbers.push_back(std::stod(cell));
  return numbers;
}

bool StartsWith(const std::string& bytes, std::string_view magic) {
  return bytes.compare(0, magic.size(), magic) == 0;
}

constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kPdfMagic = "%PDF-";

// Each kind of picture by the file's extension, in any case, and nothing on the streams.
TEST(ProfileCommand, WritesThePictureTheExtensionNames) {
  ScratchDir dir;
  const struct {
    const char* name;
    std::string_view magic;
  } kKinds[] = {{"p.png", kPngMagic}, {"p.PDF", kPdfMagic}, {"p.svg", "<?xml"}};
  for (const auto& kind : kKinds) {
    const cli_test::RunResult run = RunKalpore2(Profile({"-o", (dir / kind.name).string()}));
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.messages, "");
    const std::string bytes = ReadFile(dir / kind.name);
    EXPECT_TRUE(StartsWith(bytes, kind.magic)) << kind.name;
    if (kind.magic == "<?xml") {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
    }
  }
}

// The labels name the method and its figures, and with --k the bulge.
TEST(ProfileCommand, LabelsTheMethodsFigures) {
  ScratchDir dir;
  const std::string pdf = (dir / "p.pdf").string();
  ASSERT_EQ(RunKalpore2(Profile({"--method", "ep-lc", "--k", "1.333", "-o", pdf})).status, 0);
  const std::string text = pictures_test::PdfText(pdf);
  EXPECT_NE(text.find("ep-lc"), std::string::npos) << text;
  EXPECT_NE(text.find("Earth bulge"), std::string::npos) << text;
  // The total loss the profile writes is the one compute gives, to its decimal.
  const nlohmann::json record = nlohmann::json::parse(
      RunKalpore2(Args(Args({"compute", "--freq", "100", "--format", "json"}, kPath),
                       {"--method", "ep-lc", "--k", "1.333"}))
          .output);
  char total[16];
  std::snprintf(total, sizeof total, "%.1f dB", record.at("total_loss_db").get<double>());
  EXPECT_NE(text.find(total), std::string::npos) << total << "\n" << text;
}

// Bad input as compute has it; an unknown kind and a file that cannot be created each
// say so in one line, and no file is left.
TEST(ProfileCommand, RefusesWhatItCannotDraw) {
  ScratchDir dir;
  const std::string missing = (dir / "no-such-dir" / "p.png").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } kCases[] = {
      {Profile({"-o", (dir / "p.txt").string()}), 64,
       "kalpore2: --output: \"" + (dir / "p.txt").string() +
           "\" does not end in .svg, .png or .pdf (see 'kalpore2 profile --help')\n"},
      {Profile({"-o", missing}), 73,
       "kalpore2: cannot create " + missing + ": No such file or directory\n"},
      {Args({"profile", "--freq", "1O0", "-o", (dir / "p.png").string()}, kPath), 64,
       "kalpore2: --freq: \"1O0\" is not a number (see 'kalpore2 profile --help')\n"},
      {Profile({"--k", "0", "-o", (dir / "p.png").string()}), 64,
       "kalpore2: --k: \"0\" is not a positive factor (see 'kalpore2 profile --help')\n"},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.messages, c.message);
  }
  EXPECT_EQ(RunKalpore2(Profile({"--method", "all", "-o", (dir / "p.png").string()})).status, 64);
  EXPECT_EQ(RunKalpore2(Profile({})).status, 64);  // -o is required
  EXPECT_TRUE(std::filesystem::is_empty(dir / ""));
}

// The points: N of them, from --from to --to exactly; evenly spaced by default, on a log
// scale for the frequency or with --log.
TEST(SweepCommand, SpacesItsPointsEvenlyOrOnALogScale) {
  const struct {
    std::vector<std::string> args;
    bool logarithmic;
    std::size_t count;
  } kCases[] = {
      {Sweep("freq_mhz", {"--from", "10", "--to", "10000"}), true, 200},
      {Sweep("freq_mhz", {"--from", "10", "--to", "10000", "--linear", "--points", "7"}), false, 7},
      {Sweep("d3_km", {"--from", "2", "--to", "60", "--points", "9"}), false, 9},
      {Sweep("d3_km", {"--from", "60", "--to", "2", "--points", "9", "--log"}), true, 9},
      {Sweep("h1_m", {"--from", "-50", "--to", "400", "--points", "2"}), false, 2},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(c.args);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto columns = Columns(run.output);
    const std::string varied = c.args[2];
    const std::vector<double> x = Numbers(columns.at(varied));
    ASSERT_EQ(x.size(), c.count) << varied;
    const double from = std::stod(*(std::find(c.args.begin(), c.args.end(), "--from") + 1));
    const double to = std::stod(*(std::find(c.args.begin(), c.args.end(), "--to") + 1));
    EXPECT_EQ(x.front(), from);
    EXPECT_EQ(x.back(), to);
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
      if (c.logarithmic) {
        EXPECT_NEAR(x[i + 1] / x[i], x[1] / x[0], 1e-12) << varied << " " << i;
      } else {
        EXPECT_NEAR(x[i + 1] - x[i], x[1] - x[0], 1e-9 * std::fabs(to - from)) << varied << i;
      }
    }
  }
}

// A range up to the largest doubles: the points are formed without overflow, the middle
// of a range about 0 is 0 before the bounds correct it, and every number written reads
// back as one.
TEST(SweepCommand, SpansTheWidestRangeAndWritesOnlyNumbersThatReadBack) {
  const cli_test::RunResult run =
      RunKalpore2(Sweep("h1_m", {"--from", "-1e308", "--to", "1e308", "--points", "3"}));
  ASSERT_EQ(run.status, 0) << run.messages;
  const auto columns = Columns(run.output);
  EXPECT_EQ(columns.at("h1_m"), (std::vector<std::string>{"-9999.99", "1e-04", "9999.99"}));
  for (const char* column : {"diffraction_db", "total_loss_db", "power_pw", "voltage_uv"}) {
    for (const std::string& cell : columns.at(column))
      EXPECT_TRUE(text::ReadNumberText(cell)) << column << ": " << cell;
  }
}

// Over two shadowing tops the loss rises with the frequency, by every method; each row is
// what compute gives there.
TEST(SweepCommand, TheLossMovesAsThePhysicsSays) {
  const cli_test::RunResult run = RunKalpore2(
      Sweep("freq_mhz", {"--from", "30", "--to", "3000", "--points", "25", "--method", "all"}));
  ASSERT_EQ(run.status, 0) << run.messages;
  const auto columns = Columns(run.output);
  for (const char* method : {"screen", "ep_exact", "ep_lc", "deygout", "p526", "vogler"}) {
    const std::vector<double> loss = Numbers(columns.at(std::string("total_loss_db_") + method));
    ASSERT_EQ(loss.size(), 25u);
    for (std::size_t i = 1; i < loss.size(); ++i) EXPECT_GT(loss[i], loss[i - 1]) << method << i;
    EXPECT_EQ(columns.at(std::string("method_") + method).front(),
              std::string(method) == "ep_exact" ? "ep-exact"
              : std::string(method) == "ep_lc"  ? "ep-lc"
                                                : method);
  }
  const std::string f = columns.at("freq_mhz")[12];
  const nlohmann::json single = nlohmann::json::parse(
      RunKalpore2(Args({"compute", "--freq", f, "--format", "json", "--method", "vogler"}, kPath))
          .output);
  EXPECT_EQ(std::stod(columns.at("total_loss_db_vogler")[12]),
            single.at("total_loss_db").get<double>());

  // A single shadowing top, the other far below the line: the exact loss rises with its
  // height, as the knife edge's does.
  std::vector<std::string> oneTop =
      Sweep("h1_m", {"--from", "50", "--to", "600", "--points", "12", "--method", "vogler"});
  *(std::find(oneTop.begin(), oneTop.end(), "--h2") + 1) = "-500";
  const cli_test::RunResult heights = RunKalpore2(oneTop);
  ASSERT_EQ(heights.status, 0) << heights.messages;
  const std::vector<double> loss = Numbers(Columns(heights.output).at("diffraction_db"));
  ASSERT_EQ(loss.size(), 12u);
  for (std::size_t i = 1; i < loss.size(); ++i) EXPECT_GT(loss[i], loss[i - 1]) << i;
}

// As D3 grows the 2nd top sinks below the line from the 1st to the receiver: the CSV says
// where, and the plot marks it.
TEST(SweepCommand, MarksWhereAnObstructionStopsBeingEffective) {
  ScratchDir dir;
  const std::vector<std::string> args =
      Sweep("d3_km", {"--from", "2", "--to", "60", "--points", "40", "--log"});
  const auto columns = Columns(RunKalpore2(args).output);
  const std::vector<std::string>& effective = columns.at("effective2");
  EXPECT_EQ(effective.front(), "true");
  EXPECT_EQ(effective.back(), "false");
  const std::string pdf = (dir / "s.pdf").string();
  const cli_test::RunResult run = RunKalpore2(Args(args, {"-o", pdf}));
  ASSERT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(StartsWith(ReadFile(pdf), kPdfMagic));
  const std::string text = pictures_test::PdfText(pdf);
  EXPECT_NE(text.find("2nd obstruction no longer effective"), std::string::npos) << text;
  EXPECT_EQ(text.find("1st obstruction"), std::string::npos) << text;
}

// Where the 2nd top reaches its line (D3 = 15 km on the worked example) the methods
// that build on Epstein-Peterson change form too: the plot says which, and into what.
TEST(SweepCommand, MarksWhereAMethodChangesForm) {
  ScratchDir dir;
  const std::string pdf = (dir / "forms.pdf").string();
  const cli_test::RunResult run = RunKalpore2(Sweep(
      "d3_km", {"--from", "5", "--to", "30", "--points", "60", "--method", "all", "-o", pdf}));
  ASSERT_EQ(run.status, 0) << run.messages;
  const std::string text = pictures_test::PdfText(pdf);
  for (const char* label :
       {"2nd obstruction no longer effective", "ep-exact: two edges passing to Deygout's",
        "ep-lc: two edges passing to Deygout's", "p526: predominant edge"})
    EXPECT_NE(text.find(label), std::string::npos) << label << " in\n" << text;
  EXPECT_EQ(text.find("screen:"), std::string::npos) << text;
}

// The CSV to a file is what standard output gets; a plot in each kind.
TEST(SweepCommand, WritesCsvOrAPictureByTheExtension) {
  ScratchDir dir;
  const std::vector<std::string> args =
      Sweep("h2_m", {"--from", "10", "--to", "300", "--points", "30", "--method", "all"});
  const cli_test::RunResult out = RunKalpore2(args);
  ASSERT_EQ(out.status, 0);
  ASSERT_EQ(RunKalpore2(Args(args, {"-o", (dir / "s.csv").string()})).status, 0);
  EXPECT_EQ(ReadFile(dir / "s.csv"), out.output);
  ASSERT_EQ(RunKalpore2(Args(args, {"-o", (dir / "s.png").string()})).status, 0);
  EXPECT_TRUE(StartsWith(ReadFile(dir / "s.png"), kPngMagic));
  ASSERT_EQ(RunKalpore2(Args(args, {"-o", (dir / "s.svg").string()})).status, 0);
  EXPECT_NE(ReadFile(dir / "s.svg").find("<svg"), std::string::npos);
}

TEST(SweepCommand, RefusesBadRangesAndOptions) {
  ScratchDir dir;
  const std::string missing = (dir / "no" / "s.csv").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;  // before " (see 'kalpore2 sweep --help')" for a usage error
  } kCases[] = {
      {Sweep("d1_km", {"--from", "1", "--to", "9", "--points", "1"}), 64,
       "--points: \"1\" is not a whole number from 2 to 100000"},
      {Sweep("d1_km", {"--from", "1", "--to", "9", "--points", "2.5"}), 64,
       "--points: \"2.5\" is not a whole number from 2 to 100000"},
      {Sweep("d1_km", {"--from", "1", "--to", "9", "--points", "100001"}), 64,
       "--points: \"100001\" is not a whole number from 2 to 100000"},
      {Sweep("d1_km", {"--from", "3", "--to", "3"}), 64, "--from and --to are the same value"},
      {Sweep("freq_mhz", {"--from", "0", "--to", "100"}), 64,
       "a log scale needs --from and --to above 0 (--linear for even spacing)"},
      {Sweep("h1_m", {"--from", "-5", "--to", "100", "--log"}), 64,
       "a log scale needs --from and --to above 0 (--linear for even spacing)"},
      {Sweep("d1_km", {"--from", "1km", "--to", "9"}), 64, "--from: \"1km\" is not a number"},
      {Args(Sweep("d1_km", {"--from", "1", "--to", "9"}), {"--d1", "4"}), 64,
       "--d1 is varied by --vary d1_km: leave it out"},
      {{"sweep", "--vary", "d1_km", "--from", "1", "--to", "9", "--d2", "5"},
       64,
       "--d3 is required"},
      {Sweep("d1_km", {"--from", "1", "--to", "9", "-o", "s.jpg"}), 64,
       "--output: \"s.jpg\" does not end in .csv, .svg, .png or .pdf"},
      {Sweep("d1_km", {"--from", "1", "--to", "9", "-o", missing}), 73,
       "cannot create " + missing + ": No such file or directory"},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    const std::string help = c.status == 64 ? " (see 'kalpore2 sweep --help')" : "";
    EXPECT_EQ(run.messages, "kalpore2: " + c.message + help + "\n");
    EXPECT_EQ(run.output, "");
  }
  const cli_test::RunResult unknown = RunKalpore2(Sweep("gain", {"--from", "1", "--to", "9"}));
  EXPECT_EQ(unknown.status, 64);
  EXPECT_NE(unknown.messages.find("--vary"), std::string::npos) << unknown.messages;
}

}  // namespace
