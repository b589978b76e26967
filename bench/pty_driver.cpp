#include "pty_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

timespec ToTimespec(std::chrono::microseconds duration) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>((duration - seconds).count() * 1000)};
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const PtyOptions& options) {
  if (argv.empty()) throw std::invalid_argument("no program to run");
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  started_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) Fail("forkpty");
  if (pid_ == 0) {
    setenv("TERM", options.term.c_str(), 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    execvp(args[0], args.data());
    _exit(127);
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyProcess::~PtyProcess() {
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

PtyProcess::Clock::time_point PtyProcess::Send(std::string_view keys) {
  const Clock::time_point sent = Clock::now();
  while (!keys.empty()) {
    const ssize_t written = write(master_, keys.data(), keys.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("write to pty");
    }
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
  return sent;
}

PtyProcess::Output PtyProcess::Paste(std::string_view bytes) {
  Output output;
  while (!bytes.empty() && !output.ended) {
    pollfd ready{master_, POLLIN | POLLOUT, 0};
    if (poll(&ready, 1, 1000) < 0 && errno != EINTR) Fail("poll on pty");
    if ((ready.revents & POLLIN) != 0) ReadSome(std::chrono::microseconds(0), output);
    if ((ready.revents & POLLOUT) == 0) continue;
    const ssize_t written = write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      Fail("write to pty");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return output;
}

bool PtyProcess::ReadSome(std::chrono::microseconds timeout, Output& output) {
  pollfd ready{master_, POLLIN, 0};
  const timespec wait = ToTimespec(timeout);
  const int polled = ppoll(&ready, 1, &wait, nullptr);
  if (polled < 0 && errno != EINTR) Fail("poll on pty");
  if (polled <= 0) return false;

  char buffer[1 << 16];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  const Clock::time_point now = Clock::now();
  // Linux reports EIO on the master once the last holder of the slave side has gone.
  if (got <= 0) {
    if (got < 0 && errno == EINTR) return true;
    output.ended = true;
    return false;
  }
  if (output.bytes.empty()) output.first = now;
  output.last = now;
  output.bytes.append(buffer, static_cast<std::size_t>(got));
  return true;
}

PtyProcess::Output PtyProcess::ReadUntilQuiet(std::chrono::microseconds firstByte,
                                              std::chrono::microseconds quiet) {
  Output output;
  if (!ReadSome(firstByte, output)) return output;
  while (!output.ended && ReadSome(quiet, output)) {
  }
  return output;
}

long PeakResidentKbOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

long PtyProcess::PeakResidentKb() const {
  return PeakResidentKbOf(pid_);
}

PtyProcess::Exit PtyProcess::WaitForExit(std::chrono::milliseconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  Output drained;
  while (!drained.ended && Clock::now() < end) {
    ReadSome(std::chrono::milliseconds(10), drained);
    drained.bytes.clear();
  }
  if (!drained.ended) kill(pid_, SIGKILL);

  Exit exit;
  int status = 0;
  rusage usage{};
  if (wait4(pid_, &status, 0, &usage) == pid_) {
    reaped_ = true;
    exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    exit.maxRssKb = usage.ru_maxrss;
  }
  return exit;
}
