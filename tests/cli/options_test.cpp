#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/run_command_line.h"

namespace {

using cli_test::RunKalpore2;
using cli_test::WorkedExample;

// Every usage error: status 64, nothing on standard output, one line naming the problem
// and the help to read.
TEST(Options, UsageErrorsGiveOneLineAndStatus64) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {WorkedExample({"--h1", "12m"}),
       "kalpore2: --h1: \"12m\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--freq", "inf"}),
       "kalpore2: --freq: \"inf\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--d1", "nan"}),
       "kalpore2: --d1: \"nan\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--d2", "0x10"}),
       "kalpore2: --d2: \"0x10\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--d3", "1,5"}),
       "kalpore2: --d3: \"1,5\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--power", "1e309"}),
       "kalpore2: --power: \"1e309\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--tx-gain", ""}),
       "kalpore2: --tx-gain: \"\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--format", "xml"}),
       "kalpore2: --format: xml not in {text,csv,json} (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--bogus"}),
       "kalpore2: unknown option '--bogus' (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"extra"}),
       "kalpore2: unknown argument 'extra' (see 'kalpore2 compute --help')\n"},
      {{"compute", "--d1", "10"}, "kalpore2: --d2 is required (see 'kalpore2 compute --help')\n"},
      {{"frobnicate"}, "kalpore2: unknown command 'frobnicate' (see 'kalpore2 --help')\n"},
      {{"--bogus"}, "kalpore2: unknown option '--bogus' (see 'kalpore2 --help')\n"},
      {{"batch", "--format", "json"},
       "kalpore2: --format: json not in {csv,jsonl} (see 'kalpore2 batch --help')\n"},
      {{"batch", "a.csv", "b.csv"},
       "kalpore2: unknown argument 'b.csv' (see 'kalpore2 batch --help')\n"},
      // A value left out: the next option is not taken for it, and an option misspelt is
      // named rather than the one it should have been.
      {{"compute", "--d1", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq",
        "100"},
       "kalpore2: --d1 needs a value (see 'kalpore2 compute --help')\n"},
      {{"compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq",
        "--format", "csv"},
       "kalpore2: --freq needs a value (see 'kalpore2 compute --help')\n"},
      {{"compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq"},
       "kalpore2: --freq needs a value (see 'kalpore2 compute --help')\n"},
      {{"compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--fr",
        "100"},
       "kalpore2: unknown option '--fr' (see 'kalpore2 compute --help')\n"},
      {{"batch", "-o"}, "kalpore2: -o needs a value (see 'kalpore2 batch --help')\n"},
      {{"batch", "-o", "-h"}, "kalpore2: -o needs a value (see 'kalpore2 batch --help')\n"},
      // One value given twice is named, under either of its names; a flag may repeat.
      {{"compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150", "--freq",
        "100", "--d1", "12"},
       "kalpore2: --d1 is given more than once (see 'kalpore2 compute --help')\n"},
      {{"batch", "-o", "a.csv", "--output=b.csv"},
       "kalpore2: --output is given more than once (see 'kalpore2 batch --help')\n"},
      {{"batch", "--no-header", "--no-header", "--format", "csv", "--format", "jsonl"},
       "kalpore2: --format is given more than once (see 'kalpore2 batch --help')\n"},
      // A word with a minus where a value is due is that value, named when it is bad.
      {WorkedExample({"--h1", "-12m"}),
       "kalpore2: --h1: \"-12m\" is not a number (see 'kalpore2 compute --help')\n"},
      {WorkedExample({"--h1", "-inf"}),
       "kalpore2: --h1: \"-inf\" is not a number (see 'kalpore2 compute --help')\n"},
      {{"sweep", "--vary", "h1_m", "--from", "--to", "5"},
       "kalpore2: --from needs a value (see 'kalpore2 sweep --help')\n"},
      // An empty file name, as an unset shell variable gives, is not standard input or output.
      {{"batch", ""}, "kalpore2: file: an empty file name (see 'kalpore2 batch --help')\n"},
      {{"batch", "-o", ""},
       "kalpore2: --output: an empty file name (see 'kalpore2 batch --help')\n"},
      {{"sweep", "--vary", "h1_m", "--from", "1", "--to", "2", "--d1", "1", "--d2", "1", "--d3",
        "1", "--h2", "1", "--freq", "100", "-o", ""},
       "kalpore2: --output: an empty file name (see 'kalpore2 sweep --help')\n"},
      {{"profile", "--d1", "1", "--d2", "1", "--d3", "1", "--h1", "1", "--h2", "1", "--freq", "100",
        "-o", ""},
       "kalpore2: --output: an empty file name (see 'kalpore2 profile --help')\n"},
      {{"terrain", "", "--freq", "900", "--tx-height", "20", "--rx-height", "15"},
       "kalpore2: file: an empty file name (see 'kalpore2 terrain --help')\n"},
      {{"terrain", "-", "--freq", "900", "--tx-height", "20", "--rx-height", "15", "-o", ""},
       "kalpore2: --output: an empty file name (see 'kalpore2 terrain --help')\n"},
  };
  for (const auto& c : kCases) {
    const cli_test::RunResult run = RunKalpore2(c.args);
    EXPECT_EQ(run.status, 64) << c.message;
    EXPECT_EQ(run.messages, c.message);
    EXPECT_EQ(run.output, "") << c.message;
  }
}

// The prompts' grammar: signs, a bare fraction, exponents, blanks around the value; a
// value too small to represent reads as 0 (and the bounds then correct it).
TEST(Options, NumbersFollowThePromptsGrammar) {
  const struct {
    const char* text;
    double d3Km;
  } kCases[] = {{"+10", 10},  {"1E1", 10},  {"10.", 10},
                {" 10 ", 10}, {".5e+1", 5}, {"1e-400", 0.001}};
  for (const auto& c : kCases) {
    const cli_test::RunResult run =
        RunKalpore2(WorkedExample({"--d3", c.text, "--format", "json"}));
    ASSERT_EQ(run.status, 0) << c.text << ": " << run.messages;
    EXPECT_EQ(nlohmann::json::parse(run.output).at("d3_km").get<double>(), c.d3Km) << c.text;
  }
  // A negative value straight after its option is a value, not an option.
  for (const char* negative : {"-20", "-2e1", "-.2e2"}) {
    const cli_test::RunResult run =
        RunKalpore2(WorkedExample({"--h2", negative, "--format", "json"}));
    ASSERT_EQ(run.status, 0) << negative << ": " << run.messages;
    EXPECT_EQ(nlohmann::json::parse(run.output).at("h2_m").get<double>(), -20.0) << negative;
  }
}

TEST(Options, HelpAndVersionGoToStandardOutput) {
  const cli_test::RunResult version = RunKalpore2({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "kalpore2 1.0.0\n");
  EXPECT_EQ(RunKalpore2({"-V"}).output, "kalpore2 1.0.0\n");

  const cli_test::RunResult help = RunKalpore2({"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: kalpore2 [OPTIONS] SUBCOMMAND"), std::string::npos);
  EXPECT_NE(help.output.find("compute"), std::string::npos);
  EXPECT_NE(help.output.find("batch"), std::string::npos);

  // Each option with its unit, and the defaults of the optional ones.
  const cli_test::RunResult compute = RunKalpore2({"compute", "--help"});
  EXPECT_EQ(compute.status, 0);
  EXPECT_EQ(compute.messages, "");
  for (const char* shown :
       {"Usage: kalpore2 compute [OPTIONS]", "--d1 KM REQUIRED", "--h2 M REQUIRED",
        "--freq MHZ REQUIRED", "--tx-gain G=1", "--rx-gain G=1", "--power W=1", "=text"})
    EXPECT_NE(compute.output.find(shown), std::string::npos) << shown;

  const cli_test::RunResult batch = RunKalpore2({"batch", "--help"});
  EXPECT_EQ(batch.status, 0);
  for (const char* shown : {"Usage: kalpore2 batch [OPTIONS] [file]", "-o,--output FILE", "=csv",
                            "tx_gain (default 1)", "freq_mhz"})
    EXPECT_NE(batch.output.find(shown), std::string::npos) << shown;
}

}  // namespace
