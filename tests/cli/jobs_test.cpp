// --jobs: any number of threads writes exactly what one thread writes, in input order,
// with the same messages and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_command_line.h"

namespace {

using cli_test::RunKalpore2;

// Rows of every kind a batch meets: tops above and below their lines, quoted cells with
// commas, quotes and line ends, and now and then a bad row of each kind (or none).
std::string VariedRows(int rows, bool badRows = true) {
  std::string csv = "name,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz,power_w,note\n";
  for (int i = 1; i <= rows; ++i) {
    const std::string n = std::to_string(i);
    std::string h1 = std::to_string(-50 + (i * 37) % 400) + "." + std::to_string(i % 10);
    if (badRows && i % 991 == 0) h1 = "12m";
    if (badRows && i % 1499 == 0) h1 = "1e999";
    std::string row = "\"path " + n + ", east\"," + std::to_string(1 + i % 50) + "." +
                      std::to_string(i % 7) + "," + std::to_string(0.5 + i % 13) + "," +
                      std::to_string(2 + i % 29) + "," + h1 + "," +
                      std::to_string(-30 + (i * 11) % 300) + "," +
                      std::to_string(30 + (i * 7) % 2000) + "," + std::to_string(1 + i % 100);
    if (i % 37 == 0)
      row += ",\"a \"\"quoted\"\"\r\nnote\"";
    else
      row += ",";
    if (badRows && i % 1201 == 0) row = "short," + n;              // too few cells
    if (badRows && i % 1801 == 0) row = "bad,1,1,1,1,1,1,1,x\"y";  // a quote out of place
    if (i % 2503 == 0) row = "\n  \t";                             // a blank line, passed over
    csv += row + (i % 3 == 0 ? "\r\n" : "\n");
  }
  return csv;
}

void ExpectSameForEveryJobCount(std::vector<std::string> args, const std::string& input) {
  std::vector<std::string> single = args;
  single.insert(single.end(), {"--jobs", "1"});
  const cli_test::RunResult one = RunKalpore2(single, input);
  ASSERT_FALSE(one.output.empty()) << one.messages;
  for (const char* jobs : {"2", "3", "8", "15"}) {
    std::vector<std::string> many = args;
    many.insert(many.end(), {"--jobs", jobs});
    const cli_test::RunResult run = RunKalpore2(many, input);
    EXPECT_EQ(run.status, one.status) << jobs << " jobs";
    EXPECT_TRUE(run.output == one.output) << jobs << " jobs: the output differs";
    EXPECT_EQ(run.messages, one.messages) << jobs << " jobs";
  }
}

TEST(Jobs, BatchWritesWhatOneThreadWrites) {
  const std::string input = VariedRows(20000);
  ExpectSameForEveryJobCount({"batch"}, input);
  ExpectSameForEveryJobCount({"batch", "--format", "jsonl", "--no-header"}, input);
}

// To a file the records go out on a thread of their own: the file holds the same bytes,
// and the messages are the same. (A job with messages waits for its records to be out,
// so that most of these rows are good, for the records to go a few blocks at a time.)
TEST(Jobs, BatchWritesToAFileWhatOneThreadWrites) {
  const std::string bad = VariedRows(2000);
  const std::string input = VariedRows(20000, false) + bad.substr(bad.find('\n') + 1);
  const auto read = [](const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string name = ::testing::TempDir() + "jobs_batch.jsonl";
  std::string one;
  cli_test::RunResult first;
  for (const char* jobs : {"1", "2", "8", "15"}) {
    const cli_test::RunResult run =
        RunKalpore2({"batch", "--format", "jsonl", "--jobs", jobs, "-o", name}, input);
    if (one.empty()) {
      one = read(name);
      first = run;
      ASSERT_FALSE(one.empty()) << run.messages;
      continue;
    }
    EXPECT_EQ(run.status, first.status) << jobs << " jobs";
    EXPECT_TRUE(read(name) == one) << jobs << " jobs: the file differs";
    EXPECT_EQ(run.messages, first.messages) << jobs << " jobs";
  }
  std::remove(name.c_str());
}

TEST(Jobs, BatchWithMethodsWritesWhatOneThreadWrites) {
  ExpectSameForEveryJobCount({"batch", "--method", "all", "--k", "1.333"}, VariedRows(1500));
}

TEST(Jobs, SweepWritesWhatOneThreadWrites) {
  ExpectSameForEveryJobCount({"sweep",    "--vary", "h2_m", "--from", "-400", "--to",     "400",
                              "--points", "3001",   "--d1", "10",     "--d2", "5",        "--d3",
                              "10",       "--h1",   "200",  "--freq", "100",  "--method", "all"},
                             "");
}

// The plot gathers its curves and the effectiveness marks point by point in order: the
// picture is the same, pixel for pixel (a PNG; an SVG numbers its parts per process).
TEST(Jobs, SweepDrawsWhatOneThreadDraws) {
  const std::string base = ::testing::TempDir() + "jobs_sweep_";
  std::vector<std::string> files;
  for (const char* jobs : {"1", "8"}) {
    files.push_back(base + jobs + ".png");
    const cli_test::RunResult run = RunKalpore2(
        {"sweep", "--vary",   "d3_km", "--from", "1",    "--to", "40",        "--points", "400",
         "--d1",  "10",       "--d2",  "5",      "--h1", "200",  "--h2",      "150",      "--freq",
         "100",   "--method", "all",   "--jobs", jobs,   "-o",   files.back()});
    ASSERT_EQ(run.status, 0) << run.messages;
  }
  const auto read = [](const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string one = read(files[0]);
  EXPECT_EQ(one.substr(1, 3), "PNG");
  EXPECT_TRUE(read(files[1]) == one);
  for (const std::string& name : files) std::remove(name.c_str());
}

TEST(Jobs, ACountThatIsNotAWholeNumberOfThreadsIsAUsageError) {
  for (const char* jobs : {"0", "-1", "1.5", "x", "", "1025"}) {
    const cli_test::RunResult run = RunKalpore2({"batch", "--jobs", jobs}, "d1_km\n");
    EXPECT_EQ(run.status, 64) << jobs;
    EXPECT_NE(run.messages.find("--jobs"), std::string::npos) << jobs << ": " << run.messages;
  }
}

}  // namespace
