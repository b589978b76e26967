#include "support/tmux_session.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

constexpr const char* kSession = "e2e";
constexpr std::chrono::milliseconds kPollInterval{50};

/// Runs a program without a shell and returns its exit status and standard output.
std::pair<int, std::string> RunCapturing(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  if (spawned != 0) return {-1, ""};
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

/// ANSI colour index (0-15) to the console's CGA number: bits 0 and 2 swap.
int CgaColour(int ansi) {
  return ansi < 0 ? -1 : (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2);
}

/// The cell look that an SGR sequence leaves, from the parameters between "ESC [" and "m".
void ApplySgr(const std::string& parameters, PaneCell& look) {
  std::vector<int> values;
  std::istringstream in(parameters);
  for (std::string value; std::getline(in, value, ';');) {
    values.push_back(value.empty() ? 0 : std::atoi(value.c_str()));
  }
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      look = PaneCell{};
    } else if (v == 1) {
      look.bold = true;
    } else if (v == 22) {
      look.bold = false;
    } else if (v == 4) {
      look.underline = true;
    } else if (v == 24) {
      look.underline = false;
    } else if (v == 7) {
      look.reverse = true;
    } else if (v == 27) {
      look.reverse = false;
    } else if (v >= 30 && v <= 37) {
      look.text = CgaColour(v - 30);
    } else if (v >= 90 && v <= 97) {
      look.text = CgaColour(v - 90 + 8);
    } else if (v == 39) {
      look.text = -1;
    } else if (v >= 40 && v <= 47) {
      look.background = CgaColour(v - 40);
    } else if (v >= 100 && v <= 107) {
      look.background = CgaColour(v - 100 + 8);
    } else if (v == 49) {
      look.background = -1;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      const int index = values[i + 2];
      (v == 38 ? look.text : look.background) = index < 16 ? CgaColour(index) : 100 + index;
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < values.size() && values[i + 1] == 2) {
      (v == 38 ? look.text : look.background) = 1000;  // direct colour: no console number
      i += 4;
    }
  }
}

}  // namespace

std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The server's socket lives in the scratch directory, so it goes with it.
TmuxSession::TmuxSession() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kalpore2-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  scratch_ = pattern;
  socket_ = (scratch_ / "tmux.sock").string();
}

TmuxSession::~TmuxSession() {
  if (started_) Tmux({"kill-server"}, false);
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments, bool mustSucceed) {
  std::vector<std::string> argv = {KALPORE2_TMUX, "-S", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto [status, output] = RunCapturing(argv);
  if (status != 0 && mustSucceed) {
    std::string command;
    for (const std::string& a : arguments) command += " " + a;
    ADD_FAILURE() << "tmux" << command << " failed with status " << status;
  }
  return output;
}

void TmuxSession::Start(const std::string& command, int width, int height,
                        const Environment& environment) {
  std::string term = kDefaultTerm;
  std::vector<std::string> variables;
  for (const auto& [name, value] : environment) {
    if (name == "TERM") {
      term = value;
    } else {
      variables.push_back("-e");
      variables.push_back(name + "=" + value);
    }
  }
  // Sanitizer reports from the pane would be lost on its screen: they go to files here.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    const char* outer = std::getenv(name);
    std::string options = outer != nullptr && *outer != '\0' ? std::string(outer) + ":" : "";
    options += "log_path=" + (scratch_ / "sanitizer").string();
    variables.push_back("-e");
    variables.push_back(std::string(name) + "=" + options);
  }
  // The options come before the session, so that even a program that ends at once stays
  // on its pane, and the pane has the whole window (no status line).
  std::vector<std::string> arguments = {"start-server",
                                        ";",
                                        "set",
                                        "-g",
                                        "exit-empty",
                                        "off",
                                        ";",
                                        "set",
                                        "-g",
                                        "status",
                                        "off",
                                        ";",
                                        "set",
                                        "-g",
                                        "remain-on-exit",
                                        "on",
                                        ";",
                                        "set",
                                        "-g",
                                        "default-terminal",
                                        term,
                                        ";",
                                        "set",
                                        "-g",
                                        "default-shell",
                                        "/bin/sh",
                                        ";",
                                        "new-session",
                                        "-d",
                                        "-s",
                                        kSession,
                                        "-x",
                                        std::to_string(width),
                                        "-y",
                                        std::to_string(height),
                                        "-c",
                                        scratch_.string()};
  arguments.insert(arguments.end(), variables.begin(), variables.end());
  arguments.push_back(command);
  // Should the test process die without its destructor running, the server and the
  // program on its pane end soon after, instead of waiting for keys forever.
  const std::string watchdog = "while kill -0 " + std::to_string(getpid()) +
                               " 2>/dev/null; do sleep 1; done; " + ShellQuote(KALPORE2_TMUX) +
                               " -S " + ShellQuote(socket_) + " kill-server";
  arguments.insert(arguments.end(), {";", "run-shell", "-b", watchdog});
  started_ = true;
  Tmux(arguments);
}

void TmuxSession::SendKeys(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession};
  for (std::string_view key : keys) arguments.emplace_back(key);
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", kSession, "-l", std::string(text)});
}

void TmuxSession::Resize(int width, int height) {
  Tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::vector<std::string> TmuxSession::Screen() {
  std::vector<std::string> rows = Lines(Tmux({"capture-pane", "-p", "-t", kSession}));
  for (std::string& row : rows) row = TrimRight(row);
  return rows;
}

std::string TmuxSession::Row(int row) {
  const std::vector<std::string> rows = Screen();
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)]
                                                          : std::string();
}

std::vector<std::vector<PaneCell>> TmuxSession::Cells() {
  // -e gives the SGR sequences, which carry on from one row to the next; -N keeps the
  // trailing blanks, whose background matters.
  std::vector<std::vector<PaneCell>> rows;
  PaneCell look;
  for (const std::string& line : Lines(Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}))) {
    std::vector<PaneCell>& cells = rows.emplace_back();
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end =
            line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), look);
        i = end;
        continue;
      }
      PaneCell cell = look;
      cell.character = line[i];
      cells.push_back(cell);
    }
  }
  return rows;
}

PaneCell TmuxSession::CellAt(int column, int row) {
  const std::vector<std::vector<PaneCell>> rows = Cells();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const std::vector<PaneCell>& cells = rows[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column - 1)];
}

std::string TmuxSession::Format(std::string_view format) {
  std::string value = Tmux({"display-message", "-p", "-t", kSession, std::string(format)});
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

PanePosition TmuxSession::Cursor() {
  std::istringstream in(Format("#{cursor_x} #{cursor_y}"));
  PanePosition position;
  in >> position.column >> position.row;
  return {position.column + 1, position.row + 1};
}

std::string TmuxSession::Dump() {
  std::ostringstream out;
  const std::vector<std::string> rows = Screen();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out << (i + 1 < 10 ? " " : "") << i + 1 << "|" << rows[i] << "\n";
  }
  const PanePosition cursor = Cursor();
  out << "cursor at column " << cursor.column << ", row " << cursor.row << "\n";
  return out.str();
}

::testing::AssertionResult TmuxSession::WaitForCursor(PanePosition position) {
  return WaitUntil([&] { return Cursor() == position; },
                   "the cursor at column " + std::to_string(position.column) + ", row " +
                       std::to_string(position.row));
}

::testing::AssertionResult TmuxSession::WaitUntil(const std::function<bool()>& condition,
                                                  std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  for (;;) {
    if (condition()) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  return ::testing::AssertionFailure() << "timed out waiting for " << what << "; the screen:\n"
                                       << Dump();
}

::testing::AssertionResult TmuxSession::WaitForText(std::string_view text) {
  return WaitUntil(
      [&] {
        for (const std::string& row : Screen()) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      // By append: a literal + a temporary string sets off g++ 12's false -Wrestrict.
      std::string("\"").append(text).append("\""));
}

::testing::AssertionResult TmuxSession::WaitForRow(int row, std::string_view text) {
  return WaitUntil([&] { return Row(row) == text; },
                   "row " + std::to_string(row) + " to read \"" + std::string(text) + "\"");
}

PaneExit TmuxSession::WaitForExit() {
  PaneExit exit;
  // Commas keep an empty field apart: the status and the signal may be missing.
  const auto read = [&] {
    const std::string fields = Format("#{pane_dead},#{pane_dead_status},#{pane_dead_signal}");
    const std::size_t first = fields.find(','), second = fields.find(',', first + 1);
    if (first == std::string::npos || second == std::string::npos) return;
    exit.ended = fields.substr(0, first) == "1";
    const std::string status = fields.substr(first + 1, second - first - 1);
    exit.signal = std::atoi(fields.c_str() + second + 1);
    exit.status = status.empty() ? -1 : std::atoi(status.c_str());
    exit.known = exit.ended && (!status.empty() || exit.signal != 0);
  };
  const ::testing::AssertionResult ended = WaitUntil(
      [&] {
        read();
        return exit.ended;
      },
      "the program to end");
  if (!ended) {
    ADD_FAILURE() << ended.message();
    return exit;
  }
  // The status follows the death at once when tmux has it at all.
  const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!exit.known && std::chrono::steady_clock::now() < grace) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    read();
  }
  return exit;
}

int TmuxSession::ProcessId(std::string_view name) {
  const int panePid = std::atoi(Format("#{pane_pid}").c_str());
  // Walks /proc for the pane's process and its descendants.
  std::vector<int> family = {panePid};
  for (std::size_t i = 0; i < family.size(); ++i) {
    std::ifstream comm("/proc/" + std::to_string(family[i]) + "/comm");
    std::string command;
    if (std::getline(comm, command) && command == name) return family[i];
    DIR* proc = opendir("/proc");
    if (proc == nullptr) break;
    while (const dirent* entry = readdir(proc)) {
      const int pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      // pid (comm) state ppid ...: the command may hold blanks and parentheses.
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream fields(line.substr(close + 1));
      std::string state;
      int parent = 0;
      fields >> state >> parent;
      if (parent == family[i]) family.push_back(pid);
    }
    closedir(proc);
  }
  return 0;
}

std::string TmuxSession::SanitizerReport() const {
  std::string report;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_, error)) {
    if (entry.path().filename().string().rfind("sanitizer", 0) != 0) continue;
    std::ifstream in(entry.path());
    report += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return report;
}
