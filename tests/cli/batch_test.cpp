#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_command_line.h"

namespace {

using cli_test::Lines;
using cli_test::RunKalpore2;

constexpr const char* kHeader = "d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz";

std::vector<std::string> Json(const std::string& output, const char* key) {
  std::vector<std::string> values;
  for (const std::string& line : Lines(output))
    values.push_back(nlohmann::json::parse(line).at(key).dump());
  return values;
}

// Pass-through columns lead each row unchanged, quoted where CSV needs it; input columns
// match in any order, case and blanks; a byte-order mark, CRLF and blank lines are taken.
TEST(Batch, CopiesColumnsThroughAndReadsAnyLayoutOfTheInputs) {
  const std::string input =
      "\xEF\xBB\xBFname, FREQ_MHz ,h2_m,h1_m,d3_km,d2_km,D1_km,note,power_w\r\n"
      "\"North, \"\"A\"\"\",100,150,200,10,5,10,\"two\r\nlines\",100\r\n"
      "\r\n"
      "  \t \r\n"
      "plain,100,150,200,10,5,10,,100\r\n";
  const cli_test::RunResult run = RunKalpore2({"batch"}, input);
  ASSERT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(run.messages, "");
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 4u) << run.output;  // the quoted line end stays in its cell
  EXPECT_EQ(lines[0].substr(0, 60), "name,note,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz,tx_gain,rx_ga");
  EXPECT_EQ(lines[1], "\"North, \"\"A\"\"\",\"two\r");
  EXPECT_EQ(lines[2].substr(0, 32), "lines\",10,5,10,200,150,100,1,1,1");
  EXPECT_EQ(lines[3].substr(0, 33), "plain,,10,5,10,200,150,100,1,1,10");

  // The same rows as JSON: the texts as they were, the numbers as compute gives them.
  const cli_test::RunResult json = RunKalpore2({"batch", "--format", "jsonl"}, input);
  ASSERT_EQ(json.status, 0);
  EXPECT_EQ(Json(json.output, "name"),
            (std::vector<std::string>{"\"North, \\\"A\\\"\"", "\"plain\""}));
  EXPECT_EQ(Json(json.output, "note"), (std::vector<std::string>{"\"two\\r\\nlines\"", "\"\""}));
  const nlohmann::json single = nlohmann::json::parse(
      RunKalpore2({"compute", "--format", "json", "--d1", "10", "--d2", "5", "--d3", "10", "--h1",
                   "200", "--h2", "150", "--freq", "100", "--power", "100"})
          .output);
  const nlohmann::json first = nlohmann::json::parse(Lines(json.output)[0]);
  for (const auto& item : single.items())
    EXPECT_EQ(first.at(item.key()), item.value()) << item.key();
  EXPECT_EQ(first.at("error"), "");
}

// One output row per data row, in input order, good and bad alike.
TEST(Batch, AnswersEveryRowInOrder) {
  std::string input = std::string("id,") + kHeader + "\n";
  for (int i = 1; i <= 500; ++i)
    input +=
        std::to_string(i) + ",10,5,10," + (i % 7 == 0 ? "x" : std::to_string(i)) + ",150,100\n";
  const cli_test::RunResult run = RunKalpore2({"batch", "--format", "jsonl"}, input);
  EXPECT_EQ(run.status, 65);
  const std::vector<std::string> ids = Json(run.output, "id");
  ASSERT_EQ(ids.size(), 500u);
  for (int i = 1; i <= 500; ++i) {
    const nlohmann::json row =
        nlohmann::json::parse(Lines(run.output)[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(row.at("id"), std::to_string(i));
    EXPECT_EQ(row.at("total_loss_db").is_null(), i % 7 == 0) << i;
  }
  EXPECT_EQ(Lines(run.messages).size(), 500u / 7);
}

// Each bad row: empty results, the reason in error, one line on standard error with the
// line number; the run goes on and ends with 65.
TEST(Batch, BadRowsAreAnsweredAndReported) {
  const struct {
    std::string row;
    std::string error;
    std::string message;
  } kCases[] = {
      {"a,10,5,10,12m,150,100", "column h1_m: \"12m\" is not a number",
       "kalpore2: line 2, column h1_m: \"12m\" is not a number"},
      {"a,10,5,10,200,150,", "column freq_mhz: \"\" is not a number",
       "kalpore2: line 2, column freq_mhz: \"\" is not a number"},
      {"a,10,5,10,200,150,1e999", "column freq_mhz: \"1e999\" is not a number",
       "kalpore2: line 2, column freq_mhz: \"1e999\" is not a number"},
      {"a,10,5,inf,200,150,100", "column d3_km: \"inf\" is not a number",
       "kalpore2: line 2, column d3_km: \"inf\" is not a number"},
      {"a,10,5", "3 cells where the header has 7",
       "kalpore2: line 2: 3 cells where the header has 7"},
      {"a,10,5,10,200,150,100,9", "8 cells where the header has 7",
       "kalpore2: line 2: 8 cells where the header has 7"},
      {"a,10,5,10,2\"00,150,100", "a quote out of place", "kalpore2: line 2: a quote out of place"},
      // A stray quote opening a row costs that row, not the rows after it.
      {"\"a,10,5,10,200,150,100", "a quote opened here is never closed",
       "kalpore2: line 2: a quote opened here is never closed"},
      {"a,10,5,10,200,150,\"100", "a quote opened here is never closed",
       "kalpore2: line 2: a quote opened here is never closed"},
      {"a,10,5,10," + std::string(1 << 20, '1') + ",150,100", "the row is longer than 1 MiB",
       "kalpore2: line 2: the row is longer than 1 MiB"},
      // A cell's control characters reach the output's error field as they are, and the
      // terminal only as visible escapes.
      {"a,10,5,10,\"\x1b]0;X\a\x1b[31m\",150,100",
       "column h1_m: \"\x1b]0;X\a\x1b[31m\" is not a number",
       "kalpore2: line 2, column h1_m: \"\\x1b]0;X\\x07\\x1b[31m\" is not a number"},
      {"a,10,5,10," + std::string(100, '7') + "x,150,100",
       "column h1_m: \"" + std::string(60, '7') + "...\" is not a number",
       "kalpore2: line 2, column h1_m: \"" + std::string(60, '7') + "...\" is not a number"},
  };
  for (const auto& c : kCases) {
    const std::string input =
        std::string("name,") + kHeader + "\n" + c.row + "\nb,10,5,10,200,150,100\n";
    const cli_test::RunResult run = RunKalpore2({"batch", "--format", "jsonl"}, input);
    EXPECT_EQ(run.status, 65) << c.error;
    EXPECT_EQ(run.messages, c.message + "\n");
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 2u) << c.error;
    const nlohmann::json bad = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(bad.at("error"), c.error);
    EXPECT_TRUE(bad.at("total_loss_db").is_null());
    EXPECT_TRUE(bad.at("d1_km").is_null());
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("error"), "") << "the row after " << c.error;
  }
}

// Messages name the line of the row whatever ends the lines: LF, CRLF or CR alone.
TEST(Batch, MessagesCountEveryKindOfLineEnd) {
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    const std::string input = std::string(kHeader) + end + "10,5,10,200,150,100" + end +
                              "10,5,10,x,150,100" + end + end + "10,5,10,y,150,100" + end;
    const cli_test::RunResult run = RunKalpore2({"batch"}, input);
    EXPECT_EQ(run.status, 65);
    EXPECT_EQ(run.messages,
              "kalpore2: line 3, column h1_m: \"x\" is not a number\n"
              "kalpore2: line 5, column h1_m: \"y\" is not a number\n")
        << "lines ended by "
        << (end == "\n"   ? "LF"
            : end == "\r" ? "CR"
                          : "CRLF");
  }
}

TEST(Batch, OptionalColumnsTakeTheirDefaultsWhenAbsentOrEmpty) {
  const cli_test::RunResult run =
      RunKalpore2({"batch", "--format", "jsonl"},
                  std::string(kHeader) + ",tx_gain,rx_gain,power_w\n10,5,10,200,150,100,,2, \n");
  ASSERT_EQ(run.status, 0) << run.messages;
  const nlohmann::json row = nlohmann::json::parse(run.output);
  EXPECT_EQ(row.at("tx_gain"), 1);
  EXPECT_EQ(row.at("rx_gain"), 2);
  EXPECT_EQ(row.at("power_w"), 1);
}

// The text in UTF-16, little-endian or big-endian, for the ASCII it holds.
std::string Utf16(const std::string& text, bool bigEndian) {
  std::string out;
  for (char c : text) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

TEST(Batch, HeadersThatCannotBeUsedAreUsageErrors) {
  const struct {
    std::string header;
    std::string message;
  } kCases[] = {
      {"d1_km,d2_km,d3_km,h1_m,h2_m",
       "kalpore2: header row: no column freq_mhz (see 'kalpore2 batch --help')"},
      {"name,d2_km,d3_km,h1_m",
       "kalpore2: header row: no columns d1_km, h2_m, freq_mhz (see 'kalpore2 batch --help')"},
      {std::string(kHeader) + ",D1_KM ",
       "kalpore2: header row: column d1_km appears twice (see 'kalpore2 batch --help')"},
      {std::string(kHeader) + ",error,in_error",
       "kalpore2: header row: column in_error appears twice (see 'kalpore2 batch --help')"},
      {"", "kalpore2: the input has no header row (see 'kalpore2 batch --help')"},
      // Two fields of one name: JSON readers would keep only one.
      {std::string("name,").append(kHeader).append(",name"),
       "kalpore2: header row: column name appears twice (see 'kalpore2 batch --help')"},
      {std::string(",").append(kHeader).append(","),
       "kalpore2: header row: two columns have no name (see 'kalpore2 batch --help')"},
      // What makes the first row unreadable, named.
      {Utf16("\xFF\xFE" + std::string(kHeader), false),
       "kalpore2: the input is UTF-16; convert it to UTF-8 (see 'kalpore2 batch --help')"},
      {Utf16(kHeader, true),
       "kalpore2: the input is UTF-16; convert it to UTF-8 (see 'kalpore2 batch --help')"},
      {Utf16(kHeader, false),
       "kalpore2: the input is UTF-16; convert it to UTF-8 (see 'kalpore2 batch --help')"},
      {std::string(kHeader) + std::string(70000, ','),
       "kalpore2: the header has more than 65,536 columns (see 'kalpore2 batch --help')"},
      {std::string(kHeader) + "," + std::string(1 << 20, 'n'),
       "kalpore2: the header row is longer than 1 MiB (see 'kalpore2 batch --help')"},
      {std::string(kHeader) + ",a\"b",
       "kalpore2: header row: a quote out of place (see 'kalpore2 batch --help')"},
  };
  for (const auto& c : kCases) {
    for (const char* format : {"csv", "jsonl"}) {
      const cli_test::RunResult run =
          RunKalpore2({"batch", "--format", format},
                      c.header.empty() ? "" : c.header + "\n10,5,10,200,150,100\n");
      EXPECT_EQ(run.status, 64) << c.header << " as " << format;
      EXPECT_EQ(run.messages, c.message + "\n") << format;
      EXPECT_EQ(run.output, "") << format;
    }
  }
  // Names that differ in case are different JSON keys, and are kept.
  EXPECT_EQ(RunKalpore2({"batch"}, "Name,name," + std::string(kHeader) + "\n").status, 0);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// An output file is created only once the header is accepted: a usage error leaves an
// existing one as it was.
TEST(Batch, AnUnusableHeaderLeavesTheOutputFileAsItWas) {
  const std::string path = testing::TempDir() + "kalpore2_kept_output.csv";
  for (const std::string& input :
       {std::string(), std::string("d1_km\n"), "name,name," + std::string(kHeader) + "\n"}) {
    std::ofstream(path) << "kept\n";
    EXPECT_EQ(RunKalpore2({"batch", "-o", path}, input).status, 64) << input;
    EXPECT_EQ(FileText(path), "kept\n") << input;
  }
  // A header and no rows: the file is emptied and holds the header row.
  EXPECT_EQ(RunKalpore2({"batch", "-o", path}, std::string(kHeader) + "\n").status, 0);
  EXPECT_EQ(Lines(FileText(path)).size(), 1u);
  EXPECT_EQ(RunKalpore2({"batch", "--no-header", "-o", path}, std::string(kHeader) + "\n").status,
            0);
  EXPECT_EQ(FileText(path), "");
  std::remove(path.c_str());
}

// `-o -` is standard output, as the input `-` is standard input and as sweep takes it;
// no file named "-" is made.
TEST(Batch, AnOutputOfAMinusIsStandardOutput) {
  std::remove("-");
  const cli_test::RunResult run =
      RunKalpore2({"batch", "-o", "-"}, std::string(kHeader) + "\n2,1,3,10,20,100\n");
  EXPECT_EQ(run.status, 0) << run.messages;
  EXPECT_EQ(Lines(run.output).size(), 2u) << run.output;
  EXPECT_FALSE(std::ifstream("-").good());
  std::remove("-");
}

// Standard output that is the input file, through any link, would feed the run its own
// rows without end (`batch F >> F`): refused before anything is read or written.
TEST(Batch, StandardOutputThatIsTheInputIsRefused) {
  const std::string dir = testing::TempDir();
  const std::string input = dir + "kalpore2_own_input.csv";
  const std::string hardLink = dir + "kalpore2_own_input_hard.csv";
  const std::string symbolicLink = dir + "kalpore2_own_input_symbolic.csv";
  const std::string other = dir + "kalpore2_other_output.csv";
  const std::string rows = std::string(kHeader) + "\n10,5,10,200,150,100\n";
  std::ofstream(input) << rows;
  std::remove(hardLink.c_str());
  std::remove(symbolicLink.c_str());
  ASSERT_EQ(::link(input.c_str(), hardLink.c_str()), 0);
  ASSERT_EQ(::symlink(input.c_str(), symbolicLink.c_str()), 0);

  const struct {
    const char* what;
    std::string outputPath;
    bool inputByName;
    int status;
    std::string message;
  } kCases[] = {
      {"appended to the input by name", input, true, 64,
       "kalpore2: standard output is the input " + input + " (see 'kalpore2 batch --help')\n"},
      {"through a hard link", hardLink, true, 64,
       "kalpore2: standard output is the input " + input + " (see 'kalpore2 batch --help')\n"},
      {"through a symbolic link, the input on standard input", symbolicLink, false, 64,
       "kalpore2: standard output is the input (standard input) (see 'kalpore2 batch "
       "--help')\n"},
      {"another file", other, true, 0, ""},
  };
  for (const auto& c : kCases) {
    const int inputFd = ::open(input.c_str(), O_RDONLY);
    const int outputFd = ::open(c.outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    ASSERT_GE(inputFd, 0);
    ASSERT_GE(outputFd, 0);
    cli::FdSource source(inputFd);
    cli::FdSink output(outputFd);
    cli::StringSink messages;
    cli::Io io{source, output, messages, inputFd, false, outputFd, {}};
    const std::vector<std::string> args = c.inputByName ? std::vector<std::string>{"batch", input}
                                                        : std::vector<std::string>{"batch"};
    EXPECT_EQ(cli::RunCommandLine(args, io), c.status) << c.what;
    output.Flush();
    EXPECT_EQ(messages.Text(), c.message) << c.what;
    EXPECT_EQ(FileText(input), rows) << c.what;
    ::close(inputFd);
    ::close(outputFd);
  }
  EXPECT_EQ(Lines(FileText(other)).size(), 2u);
  for (const std::string& path : {input, hardLink, symbolicLink, other}) std::remove(path.c_str());
}

TEST(Batch, FilesThatCannotBeOpenedOrCreated) {
  const cli_test::RunResult missing = RunKalpore2({"batch", "/nonexistent/paths.csv"});
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.messages,
            "kalpore2: cannot open /nonexistent/paths.csv: No such file or directory\n");
  EXPECT_EQ(RunKalpore2({"batch", "/"}).status, 66);

  const cli_test::RunResult uncreatable =
      RunKalpore2({"batch", "-o", "/nonexistent/out.csv"}, std::string(kHeader) + "\n");
  EXPECT_EQ(uncreatable.status, 73);
  EXPECT_EQ(uncreatable.messages,
            "kalpore2: cannot create /nonexistent/out.csv: No such file or directory\n");

  // An output that is the input is refused before anything is emptied.
  const std::string path = testing::TempDir() + "kalpore2_same_file.csv";
  const std::string rows = std::string(kHeader) + "\n10,5,10,200,150,100\n";
  std::ofstream(path) << rows;
  const cli_test::RunResult same = RunKalpore2({"batch", path, "-o", path});
  EXPECT_EQ(same.status, 64);
  EXPECT_EQ(same.messages,
            "kalpore2: the output " + path + " is the input (see 'kalpore2 batch --help')\n");
  std::ifstream kept(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), rows);
  std::remove(path.c_str());
}

TEST(Batch, WithoutTheHeaderRowOnlyTheRowsAreWritten) {
  const std::string input = std::string(kHeader) + "\n10,5,10,200,150,100\n";
  const std::vector<std::string> with = Lines(RunKalpore2({"batch"}, input).output);
  const std::vector<std::string> without =
      Lines(RunKalpore2({"batch", "--no-header"}, input).output);
  ASSERT_EQ(with.size(), 2u);
  EXPECT_EQ(without, std::vector<std::string>{with[1]});
  EXPECT_EQ(Lines(RunKalpore2({"batch"}, std::string(kHeader) + "\n").output).size(), 1u);
}

}  // namespace
