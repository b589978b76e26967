#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A program on a real terminal, for end-to-end tests: it runs in a detached tmux pane of
// a chosen size on a tmux server of its own (private socket, no configuration file), is
// driven by keys, and is read back as text, colours, cursor and exit status. Every wait
// polls for a condition up to a deadline and, when it fails, reports the whole screen.
// The destructor kills this session's server and removes its scratch directory.

/// One cell of the pane as the terminal shows it. Colours are in the console's numbering
/// (CGA: 1 Blue, 4 Red); -1 is the terminal's default colour.
struct PaneCell {
  char character = ' ';
  int text = -1;
  int background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

/// A cursor position in the pane, column and row counted from 1.
struct PanePosition {
  int column = 0, row = 0;
  friend bool operator==(const PanePosition&, const PanePosition&) = default;
};

/// How the pane's program ended: its exit status, or the signal that ended it. tmux 3.3
/// sometimes marks a pane dead without ever recording how its program ended (when it
/// reads the end of the output first); `known` is then false.
struct PaneExit {
  bool ended = false;
  bool known = false;
  int status = -1;
  int signal = 0;
};

class TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  static constexpr std::chrono::milliseconds kDeadline{10000};
  static constexpr const char* kDefaultTerm = "xterm-256color";

  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// Runs `command` through /bin/sh in a new pane of that size, in ScratchDir(). TERM is
  /// kDefaultTerm unless `environment` sets it. Sanitizer reports go to ScratchDir().
  void Start(const std::string& command, int width = 80, int height = 25,
             const Environment& environment = {});

  /// tmux key names: "Up", "F1", "C-c", "Enter", "BSpace", "Escape", "a" ...
  void SendKeys(std::initializer_list<std::string_view> keys);
  /// The text as typed, character by character.
  void SendText(std::string_view text);
  void Resize(int width, int height);

  /// The rows of the pane without trailing blanks.
  std::vector<std::string> Screen();
  /// One row (from 1) without trailing blanks.
  std::string Row(int row);
  /// Every cell with its colours: [row - 1][column - 1].
  std::vector<std::vector<PaneCell>> Cells();
  PaneCell CellAt(int column, int row);
  PanePosition Cursor();
  /// A tmux format of the pane, such as "#{alternate_on}".
  std::string Format(std::string_view format);

  /// Waits until the text appears anywhere on the screen.
  ::testing::AssertionResult WaitForText(std::string_view text);
  /// Waits until the row (from 1), trailing blanks aside, is exactly `text`.
  ::testing::AssertionResult WaitForRow(int row, std::string_view text);
  /// Waits until the cursor stands there.
  ::testing::AssertionResult WaitForCursor(PanePosition position);
  /// Waits until `condition` holds; `what` names it in the failure report.
  ::testing::AssertionResult WaitUntil(const std::function<bool()>& condition,
                                       std::string_view what);
  /// Waits for the program to end; a failure of the test if it does not.
  PaneExit WaitForExit();

  /// The process id of the pane's process or its descendant of that name, or 0.
  int ProcessId(std::string_view name);

  /// A directory of this session's own, removed with it.
  const std::filesystem::path& ScratchDir() const { return scratch_; }
  /// What the sanitizers reported from the pane, empty when nothing.
  std::string SanitizerReport() const;
  /// The whole screen with row numbers and the cursor, for failure messages.
  std::string Dump();

 private:
  std::string Tmux(const std::vector<std::string>& arguments, bool mustSucceed = true);

  std::string socket_;
  std::filesystem::path scratch_;
  bool started_ = false;
};

/// The text quoted for /bin/sh.
std::string ShellQuote(std::string_view text);
