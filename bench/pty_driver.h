#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// A program running on a pseudo-terminal of its own, driven from the master side the
// way a terminal emulator drives it: keys are written as the bytes a terminal sends,
// and everything the program writes is read back with the time it arrived. It is meant
// for measuring a full-screen program: how many bytes an update costs and how long it
// takes, from the key to the last byte.

/// The peak resident set of a running process (VmHWM in /proc/<pid>/status), in kB, or
/// -1 when it cannot be read.
long PeakResidentKbOf(pid_t pid);

struct PtyOptions {
  int columns = 80;
  int rows = 25;
  std::string term = "xterm-256color";
};

class PtyProcess {
 public:
  using Clock = std::chrono::steady_clock;

  /// What one read of the program's output gathered.
  struct Output {
    std::string bytes;
    Clock::time_point first{};  ///< arrival of the first byte (when there was one)
    Clock::time_point last{};   ///< arrival of the last byte: the end of the update
    bool ended = false;         ///< the program closed the terminal (it has exited)
  };

  /// How the program ended, as wait4 reports it.
  struct Exit {
    int status = -1;    ///< exit status, or 128 + signal when killed by one
    long maxRssKb = 0;  ///< ru_maxrss (see PeakResidentKb for why it can mislead)
  };

  /// Starts argv[0] (searched on PATH) on a new pty with that window size and TERM.
  /// LINES and COLUMNS are removed from its environment, so that it asks the pty.
  explicit PtyProcess(const std::vector<std::string>& argv, const PtyOptions& options = {});
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  /// Just before the fork: the start of the program's life as the user sees it.
  Clock::time_point Started() const { return started_; }
  pid_t Pid() const { return pid_; }

  /// Writes the keys to the program and returns the time just before the write.
  Clock::time_point Send(std::string_view keys);

  /// Writes the bytes as a paste arrives, as fast as the program takes them, reading its
  /// output meanwhile so that neither side waits for the other; returns that output.
  Output Paste(std::string_view bytes);

  /// Reads until the output has been quiet for `quiet` after its last byte. When no byte
  /// comes within `firstByte`, returns empty (the program had nothing to write). The
  /// quiet period only tells that the update is over; it is not part of `last`.
  Output ReadUntilQuiet(std::chrono::microseconds firstByte, std::chrono::microseconds quiet);

  /// The peak resident set of the running program (VmHWM in /proc/<pid>/status), in kB,
  /// or -1 when it cannot be read. Unlike ru_maxrss it does not count the pages of the
  /// forked copy of this process from before the exec.
  long PeakResidentKb() const;

  /// Reads and drops the output until the program closes the terminal, then reaps it.
  /// A program still running after `deadline` is killed.
  Exit WaitForExit(std::chrono::milliseconds deadline);

 private:
  /// Waits up to `timeout` for output and appends what is there; false on no output.
  bool ReadSome(std::chrono::microseconds timeout, Output& output);

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  Clock::time_point started_{};
};
