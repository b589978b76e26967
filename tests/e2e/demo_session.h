#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/tmux_session.h"

/// The demo's choice line in W25.
inline constexpr const char* kDemoChoices =
    "I(ntro) N(otes) P(anel) L(ine) Q(uit); other keys show their codes";

// The console demo in a tmux pane. Its panel screen: W3 from row 1, W4 from row 7 with
// its name in row 7 and the key log from row 8 ("Ready." first), W23, W24, the choices in
// W25. Every test fails if a sanitizer reported anything from the pane.
class DemoTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(tmux.SanitizerReport(), ""); }

  /// The demo as the pane's own process, waited for until it is ready.
  void StartDemo(const TmuxSession::Environment& environment = {}, int width = 80,
                 int height = 25) {
    tmux.Start("exec " + ShellQuote(CONSOLE_DEMO), width, height, environment);
    ASSERT_TRUE(tmux.WaitForText("Ready."));
  }

  /// The demo run from a shell that then writes "exit <status>" where the demo left the
  /// cursor, saves `stty -a` in stty.txt and waits, so that the terminal can be examined.
  /// `before` comes just before the demo's name (variables, other commands).
  void StartDemoInShell(const std::string& redirections = "",
                        const TmuxSession::Environment& environment = {},
                        const std::string& before = "") {
    tmux.Start("ulimit -c 0; " + before + ShellQuote(CONSOLE_DEMO) + redirections +
                   "; echo \"exit $?\"; stty -a > stty.txt; exec sleep 600",
               80, 25, environment);
  }

  /// `stty -a` as the shell saw it after the demo, once it is there.
  std::string SttyAfterDemo() {
    const std::filesystem::path file = tmux.ScratchDir() / "stty.txt";
    std::string text;
    EXPECT_TRUE(tmux.WaitUntil(
        [&] {
          text = ReadFile(file);
          return text.find("icanon") != std::string::npos;
        },
        "stty -a in stty.txt"));
    return text;
  }

  /// Whether the terminal is back in its ordinary line mode: echo, line editing, signals.
  static bool CookedModes(const std::string& stty) {
    std::istringstream in(stty);
    bool echo = false, icanon = false, isig = false;
    for (std::string word; in >> word;) {
      if (!word.empty() && word.back() == ';') word.pop_back();
      echo = echo || word == "echo";
      icanon = icanon || word == "icanon";
      isig = isig || word == "isig";
    }
    return echo && icanon && isig;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TmuxSession tmux;
};
