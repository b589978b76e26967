// The real calculator on a real terminal: a tmux pane of 80 x 25, driven by keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/regions.h"
#include "support/tmux_session.h"
#include "support/worked_example_screen.h"

namespace {

constexpr const char* kIntroductionChoice =
    " E(nter program data now),  M(ore notes),  Q(uit program) ....";
constexpr const char* kFirstPrompt =
    " Enter slant distance from Tx to top of 1st obstruction, Km ....";
constexpr std::string_view kKeyHelp = kWorkedExampleScreen[24];

class CalculatorE2e : public ::testing::Test {
 protected:
  // The calculator runs from a shell that, once it has ended, saves its exit status and
  // the terminal's modes in files and waits, so that the pane shows exactly the screen
  // the calculator left.
  void SetUp() override {
    tmux.Start(ShellQuote(KALPORE2) + "; echo $? > status.txt; stty -a > stty.txt; exec sleep 600");
    ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
  }

  void TearDown() override { EXPECT_EQ(tmux.SanitizerReport(), ""); }

  /// The calculator's exit status, once it has ended, and the terminal modes it left.
  int WaitForExitStatus() {
    std::string status, modes;
    EXPECT_TRUE(tmux.WaitUntil(
        [&] {
          modes = Read("stty.txt");
          status = Read("status.txt");
          return modes.find("icanon") != std::string::npos;
        },
        "the exit status and the terminal modes"));
    // The terminal is back in its ordinary line mode. (By append: a literal + a temporary
    // string sets off g++ 12's false -Wrestrict.)
    for (const char* mode : {" echo ", " icanon ", " isig ", " icrnl "})
      EXPECT_NE(std::string(" ").append(Words(modes)).append(" ").find(mode), std::string::npos)
          << mode;
    return status.empty() ? -1 : std::stoi(status);
  }

  /// Types a line at a prompt: the characters, then Enter.
  void TypeLine(const std::string& text) {
    tmux.SendText(text);
    tmux.SendKeys({"Enter"});
  }

  /// From the introduction to the first prompt.
  void GoToTheFirstPrompt() {
    tmux.SendText("E");
    ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
  }

  /// From the introduction through the nine prompts with the worked example; the first
  /// two values on one line, as a user may type them.
  void EnterWorkedExample() {
    tmux.SendText("e");
    ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
    TypeLine("10 5");
    ASSERT_TRUE(
        tmux.WaitForText(" Enter slant distance from top of 2nd obstruction to Rx, Km ...."));
    for (const char* value : {"10", "200", "150", "100", "1", "1", "100"}) TypeLine(value);
    ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  }

  std::string Read(const char* name) const {
    std::ifstream in(tmux.ScratchDir() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  /// The words of stty's output, one blank apart, without their trailing semicolons.
  static std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string words;
    for (std::string word; in >> word;) {
      if (word.back() == ';') word.pop_back();
      words += word + " ";
    }
    return words;
  }

  TmuxSession tmux;
};

TEST_F(CalculatorE2e, AWholeSessionFromTheIntroductionToQuit) {
  // The introduction in its colours, then the notes screens.
  EXPECT_EQ(tmux.Row(1), " Program name: KALPORE2.exe");
  EXPECT_EQ(tmux.CellAt(1, 1).background, colour::kRed);
  EXPECT_EQ(tmux.CellAt(2, 1).text, colour::kWhite);
  EXPECT_EQ(tmux.CellAt(6, 3).text, colour::kLightGreen);
  tmux.SendText("m");
  ASSERT_TRUE(
      tmux.WaitForRow(25, " E(nter program data now),  M(ore notes)  or  Q(uit program) ...."));
  tmux.SendText("MM");
  ASSERT_TRUE(
      tmux.WaitForRow(25, " E(nter program data now),  B(egin again)  or Q(uit program) ...."));
  tmux.SendText("b");
  ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));

  ASSERT_NO_FATAL_FAILURE(EnterWorkedExample());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(tmux.Row(row), WorkedExampleRow(row)) << row;
  EXPECT_EQ(tmux.CellAt(1, 1).background, colour::kBlue);     // the parameter panel
  EXPECT_EQ(tmux.CellAt(2, 1).text, colour::kLightCyan);      // its labels
  EXPECT_EQ(tmux.CellAt(42, 1).text, colour::kLightGreen);    // its values
  EXPECT_EQ(tmux.CellAt(44, 8).text, colour::kYellow);        // the results
  EXPECT_EQ(tmux.CellAt(2, 20).text, colour::kLightMagenta);  // the effectiveness line
  EXPECT_EQ(tmux.CellAt(2, 25).background, colour::kRed);     // the key help
  EXPECT_EQ(tmux.Cursor(), (PanePosition{72, 25}));

  // Stepping: the frequency up one step, the first height up one step.
  tmux.SendText("]");
  ASSERT_TRUE(tmux.WaitForText(" F. Frequency, megahertz ........   101.00"));
  EXPECT_TRUE(tmux.WaitForRow(
      8, "      Basic path loss along D1+D2+D3   100.5  dB between isotropic antennas."));
  tmux.SendText("8");
  ASSERT_TRUE(tmux.WaitForText(" D. Height 1st obstructn,  metres    200.6"));

  // Re-entry by letter, and by a key whose scan code is a letter (Up is 72, 'H').
  tmux.SendText("j");
  ASSERT_TRUE(tmux.WaitForText(" Enter transmitter output power into antenna, watts ...."));
  TypeLine("50");
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  EXPECT_EQ(tmux.Row(3),
            " C. Slant distance D3, kilometres   10.000      J. Tx power out, watts   50.00");
  tmux.SendKeys({"Up"});
  ASSERT_TRUE(tmux.WaitForText(" Enter numerical power gain of the receiving antenna ...."));
  TypeLine("2");
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  EXPECT_EQ(tmux.Row(2),
            " B. Slant distance D2, kilometres    5.000      H. Rx ant.  power gain     2.0");

  tmux.SendText("q");
  EXPECT_EQ(WaitForExitStatus(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(tmux.Row(row), "") << row;
  EXPECT_EQ(tmux.Cursor(), (PanePosition{1, 1}));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
}

TEST_F(CalculatorE2e, CtrlCEndsWith255AndLeavesTheScreen) {
  ASSERT_NO_FATAL_FAILURE(EnterWorkedExample());
  tmux.SendKeys({"C-c"});
  EXPECT_EQ(WaitForExitStatus(), 255);
  // The line end after "^C" scrolls the one-row key-help region blank; the rest stays.
  EXPECT_EQ(tmux.Row(25), "");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(tmux.Row(row), WorkedExampleRow(row)) << row;
}

TEST_F(CalculatorE2e, CtrlCWhileALineIsTypedEndsWith255) {
  ASSERT_NO_FATAL_FAILURE(GoToTheFirstPrompt());
  tmux.SendText("12");
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  12"));
  tmux.SendKeys({"C-c"});
  EXPECT_EQ(WaitForExitStatus(), 255);
  EXPECT_EQ(tmux.Row(25), "");
  EXPECT_EQ(tmux.Row(23),
            " Slant distance cannot be less than height.    50 miles = 80 Km approx.");
  EXPECT_EQ(tmux.Row(1), " A. Slant distance D1, kilometres               G. Tx ant.  power gain");
}

TEST_F(CalculatorE2e, ANonNumberIsAskedForAgain) {
  ASSERT_NO_FATAL_FAILURE(GoToTheFirstPrompt());
  tmux.SendText("12km");
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  12km"));
  tmux.SendKeys({"Enter"});
  // The Enter blanked the row, and the prompt is written again at its start.
  ASSERT_TRUE(tmux.WaitForRow(25, kFirstPrompt));
  EXPECT_EQ(tmux.Row(1), " A. Slant distance D1, kilometres               G. Tx ant.  power gain");
  TypeLine("0");
  ASSERT_TRUE(tmux.WaitForText(" A. Slant distance D1, kilometres    0.001"));
}

// The numeric keypad types its characters at the prompts and steps in the results loop.
TEST_F(CalculatorE2e, TheKeypadTypesAndSteps) {
  ASSERT_NO_FATAL_FAILURE(GoToTheFirstPrompt());
  tmux.SendKeys({"KP1", "KP2", "KP.", "KP5"});
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  12.5"));
  tmux.SendKeys({"KPEnter"});
  ASSERT_TRUE(tmux.WaitForText(" A. Slant distance D1, kilometres   12.500"));
  for (const char* value : {"5", "10", "200", "150", "100", "1", "1", "100"}) TypeLine(value);
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  tmux.SendKeys({"KP2"});  // D1 times 1.005
  EXPECT_TRUE(tmux.WaitForText(" A. Slant distance D1, kilometres   12.563"));
}

// Alt with a letter is a key without a character that no screen takes: Alt+Q does not
// quit, Alt+E does not leave the introduction, Alt+A adds nothing to a line.
TEST_F(CalculatorE2e, AltWithALetterIsRefusedEverywhere) {
  tmux.SendKeys({"M-e", "M-q"});
  tmux.SendText("m");  // the next key that counts: the notes
  ASSERT_TRUE(
      tmux.WaitForRow(25, " E(nter program data now),  M(ore notes)  or  Q(uit program) ...."));
  tmux.SendText("e");
  ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
  tmux.SendKeys({"1", "M-a", "2"});
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  12"));
  TypeLine(" 5 10 200 150 100 1 1 100");
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  tmux.SendKeys({"M-q", "M-s"});
  tmux.SendText("]");
  ASSERT_TRUE(tmux.WaitForText(" F. Frequency, megahertz ........   101.00"));
  EXPECT_EQ(tmux.Row(25), kKeyHelp);
  tmux.SendText("q");
  EXPECT_EQ(WaitForExitStatus(), 0);
}

// A character beyond ASCII typed into a number is echoed as itself and makes the line
// no number, so the prompt asks again.
TEST(CalculatorCharacters, ACharacterBeyondAsciiInANumberIsShownAndAskedAgain) {
  TmuxSession tmux;
  tmux.Start(ShellQuote(KALPORE2), 80, 25, {{"LC_ALL", "C.UTF-8"}});
  ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
  tmux.SendText("E");
  ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
  tmux.SendText("1\u00e90");
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  1\u00e90"));
  EXPECT_EQ(tmux.Cursor(), (PanePosition{70, 25})) << "one column for the character";
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(25, kFirstPrompt));
  EXPECT_EQ(tmux.Row(1), " A. Slant distance D1, kilometres               G. Tx ant.  power gain");
  tmux.SendText("10");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText(" A. Slant distance D1, kilometres   10.000"));
  EXPECT_EQ(tmux.SanitizerReport(), "");
}

// Keys that mean nothing at a prompt take nothing typed after them: rxvt's Shift+Home,
// Escape with a pause after it, and Alt with [ before digits.
TEST_F(CalculatorE2e, KeysThatMeanNothingLeaveTheNextKeysTyped) {
  ASSERT_NO_FATAL_FAILURE(GoToTheFirstPrompt());
  tmux.SendText("1");
  tmux.SendText("\x1b[7$");  // Shift+Home as rxvt sends it
  tmux.SendText("0");
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  10"));
  tmux.SendKeys({"Escape"});
  // The pause is the test's input, standing for the person: nothing shows the Escape at
  // a prompt. Half a second is five times the key delay, and half the sequence delay.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  tmux.SendText("5");
  tmux.SendKeys({"M-[", "2", "5"});
  ASSERT_TRUE(tmux.WaitForRow(25, std::string(kFirstPrompt) + "  10525"));
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText(" A. Slant distance D1, kilometres10525.000"));
}

// Run as the pane's own process, the calculator's exit status is the pane's. Where tmux
// loses the status of a pane (it does now and then), the run is made again.
TEST(CalculatorExit, QuitOnTheIntroductionEndsWithStatusZero) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    TmuxSession tmux;
    tmux.Start("exec " + ShellQuote(KALPORE2));
    ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
    tmux.SendText("Q");
    const PaneExit exit = tmux.WaitForExit();
    ASSERT_TRUE(exit.ended);
    EXPECT_EQ(tmux.SanitizerReport(), "");
    if (!exit.known) continue;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.signal, 0);
    return;
  }
  FAIL() << "tmux never told how the calculator ended";
}

// Every text of the results screen is in place whatever colours the terminal has: 256,
// 8 (bright colours as bold) or none at all.
class CalculatorTerminalTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(CalculatorTerminalTypes, ShowTheWholeResultsScreen) {
  TmuxSession tmux;
  tmux.Start(ShellQuote(KALPORE2), 80, 25, {{"TERM", GetParam()}});
  ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
  tmux.SendText("E");
  ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
  tmux.SendText("10 5 10 200 150 100 1 1 100");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  const std::vector<std::string> expected(kWorkedExampleScreen.begin(), kWorkedExampleScreen.end());
  EXPECT_EQ(tmux.Screen(), expected) << tmux.Dump();
  EXPECT_EQ(tmux.Cursor(), (PanePosition{72, 25}));
  EXPECT_EQ(tmux.SanitizerReport(), "");
}

// On a terminal without colours, and under NO_COLOR, what differs in colour still looks
// different: the panel's labels and values, the results and the effectiveness line.
TEST_P(CalculatorTerminalTypes, TellTextsApartWithoutColour) {
  TmuxSession tmux;
  tmux.Start(ShellQuote(KALPORE2), 80, 25, {{"TERM", GetParam()}, {"NO_COLOR", "1"}});
  ASSERT_TRUE(tmux.WaitForRow(25, kIntroductionChoice));
  const PaneCell heading = tmux.CellAt(6, 3), text = tmux.CellAt(2, 6);
  EXPECT_TRUE(heading.bold && !text.bold) << tmux.Dump();
  tmux.SendText("E");
  ASSERT_TRUE(tmux.WaitForText(kFirstPrompt));
  tmux.SendText("10 5 10 200 150 100 1 1 100");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(25, kKeyHelp));
  const PaneCell label = tmux.CellAt(2, 1), value = tmux.CellAt(42, 1);
  EXPECT_TRUE(label.reverse && value.reverse && !label.bold && value.bold);
  const PaneCell caption = tmux.CellAt(10, 8), result = tmux.CellAt(44, 8),
                 effectiveness = tmux.CellAt(2, 20);
  EXPECT_TRUE(!caption.bold && !caption.underline);
  EXPECT_TRUE(result.bold && !result.underline);
  EXPECT_TRUE(effectiveness.underline && !effectiveness.bold);
  EXPECT_EQ(tmux.SanitizerReport(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, CalculatorTerminalTypes,
                         ::testing::Values("xterm-256color", "xterm", "vt100", "vt220",
                                           "xterm-mono", "screen", "linux"));

}  // namespace
