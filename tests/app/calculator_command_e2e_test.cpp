// kalpore2 calculator and terrain --calculator on a real terminal: the calculator opens
// on the path as if its values had been typed at the prompts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/tmux_session.h"
#include "support/worked_example_screen.h"

namespace {

constexpr std::string_view kKeyHelp = kWorkedExampleScreen[24];
constexpr const char* kIntroductionChoice =
    " E(nter program data now),  M(ore notes),  Q(uit program) ....";

TEST(CalculatorCommandE2e, OpensOnTheWorkedExampleAsIfTyped) {
  TmuxSession tmux;
  tmux.Start(ShellQuote(KALPORE2) +
             " calculator --d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100 --power 100; "
             "echo $? > status.txt; exec sleep 600");
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp)) << tmux.Dump();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(tmux.Row(row), WorkedExampleRow(row)) << row;
  EXPECT_EQ(tmux.Cursor(), (PanePosition{72, 25}));

  // It is the calculator itself: S starts again from the introduction, Q ends with 0.
  tmux.SendText("s");
  ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
  tmux.SendText("q");
  ASSERT_TRUE(tmux.WaitUntil(
      [&] {
        std::ifstream in(tmux.ScratchDir() / "status.txt");
        std::string status;
        return std::getline(in, status) && status == "0";
      },
      "exit status 0"));
  EXPECT_EQ(tmux.SanitizerReport(), "");
}

TEST(CalculatorCommandE2e, TerrainOpensOnTheTwoEdgesAsTheirValuesTypedShowThem) {
  // Two tops over flat ground; the values the command gives for them, typed by hand into
  // the bare calculator, must give the same screen.
  TmuxSession opened, typed;
  for (TmuxSession* session : {&opened, &typed}) {
    std::ofstream profile(session->ScratchDir() / "ridges.csv");
    profile << "distance_km,height_m\n";
    for (int i = 0; i <= 50; ++i)
      profile << i * 0.5 << ',' << (i == 12 ? 70 : i == 30 ? 55 : 0) << '\n';
  }
  const std::string terrain =
      ShellQuote(KALPORE2) + " terrain ridges.csv --freq 400 --tx-height 10 --rx-height 10";
  opened.Start(terrain + " --calculator; exec sleep 600");
  typed.Start(terrain +
              " --format csv --method screen | tail -n 1 | cut -d, -f24-31 > inputs.txt; " +
              ShellQuote(KALPORE2) + "; exec sleep 600");
  ASSERT_TRUE(opened.WaitForRow(25, kKeyHelp)) << opened.Dump();

  ASSERT_TRUE(typed.WaitForRow(25, kIntroductionChoice));
  std::ifstream in(typed.ScratchDir() / "inputs.txt");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  std::vector<std::string> values;
  std::stringstream cells(line);
  for (std::string cell; std::getline(cells, cell, ',');) values.push_back(cell);
  ASSERT_EQ(values.size(), 8u) << line;      // d1 ... h2, the gains and the power
  values.insert(values.begin() + 5, "400");  // the frequency, which the record gives once
  typed.SendText("E");
  for (const std::string& value : values) {
    typed.SendText(value);
    typed.SendKeys({"Enter"});
  }
  ASSERT_TRUE(typed.WaitForRow(25, kKeyHelp)) << typed.Dump();
  EXPECT_EQ(opened.Screen(), typed.Screen());
  EXPECT_EQ(opened.SanitizerReport(), "");
}

}  // namespace
