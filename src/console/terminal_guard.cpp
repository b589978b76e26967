#include "console/terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

/// Signals of a crash, or synchronous ones whose handler must not return: the terminal is
/// restored at once, then the signal goes on.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

/// Signals whose default action ends the process, crashes aside. The real-time signals
/// are added to these at run time.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE,
                                       SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                       SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};

std::atomic<bool> gGuardExists{false};
std::atomic<int> gPendingSignal{0};
std::atomic<bool> gStopped{false};
std::atomic<bool> gContinued{false};
std::atomic<bool> gResized{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "read and written by signal handlers");

/// Everything a crash handler needs, prepared in advance.
struct CrashRestore {
  termios saved{};
  volatile std::sig_atomic_t haveSaved = 0;
  std::array<char, 128> reset{};
  volatile std::sig_atomic_t resetLength = 0;
  std::array<struct sigaction, kCrashSignals.size()> previous{};
};
CrashRestore gCrash;

/// A handler that was replaced, to be put back.
struct Replaced {
  int signal;
  struct sigaction previous;
};
std::vector<Replaced> gReplaced;

std::terminate_handler gPreviousTerminate = nullptr;
void (*gUncaughtRestore)() = nullptr;

/// Only async-signal-safe calls: tcsetattr and write.
void RestoreAfterCrash() {
  if (gCrash.haveSaved) tcsetattr(STDOUT_FILENO, TCSANOW, &gCrash.saved);
  if (gCrash.resetLength > 0) {
    const ssize_t written =
        write(STDOUT_FILENO, gCrash.reset.data(), static_cast<std::size_t>(gCrash.resetLength));
    static_cast<void>(written);
  }
}

extern "C" void OnCrash(int signal) {
  RestoreAfterCrash();
  // Hand the signal on to whoever had it before: the default action, or a sanitizer.
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &gCrash.previous[i], nullptr);
  }
  raise(signal);
}

extern "C" void RecordEndingSignal(int signal) {
  gPendingSignal.store(signal);
}

extern "C" void RecordJobControl(int signal) {
  if (signal == SIGTSTP) gStopped.store(true);
  if (signal == SIGCONT) gContinued.store(true);
  if (signal == SIGWINCH) gResized.store(true);
}

void TerminateRestoringTerminal() {
  if (gUncaughtRestore != nullptr) {
    gUncaughtRestore();
  } else {
    RestoreAfterCrash();
  }
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

/// The stack that crash handlers run on, so that they can restore the terminal even after
/// the program's own stack has overflowed.
alignas(16) std::array<char, 256 * 1024> gCrashStack;

/// Gives crash handlers a stack of their own, unless one is already set up (a sanitizer
/// runtime sets up its own).
void EnsureCrashStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t own{};
  own.ss_sp = gCrashStack.data();
  own.ss_size = gCrashStack.size();
  sigaltstack(&own, nullptr);
}

struct sigaction HandlerAction(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  return action;
}

/// Installs the handler, keeping the one it replaces; a signal that cannot be caught
/// here (a debugger's, a runtime's) is left as it is.
void Replace(int signal, void (*handler)(int)) {
  const struct sigaction action = HandlerAction(handler, 0);
  struct sigaction previous {};
  if (sigaction(signal, &action, &previous) == 0) gReplaced.push_back({signal, previous});
}

}  // namespace

// Installed before curses starts, so that curses keeps its own handlers off them.
TerminalGuard::TerminalGuard() {
  if (gGuardExists.exchange(true)) throw std::logic_error("one terminal guard at a time");
  gPendingSignal.store(0);
  gStopped.store(false);
  gContinued.store(false);
  gResized.store(false);
  gCrash.haveSaved = 0;
  gCrash.resetLength = 0;
  EnsureCrashStack();
  for (const int signal : kEndingSignals) Replace(signal, RecordEndingSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Replace(signal, RecordEndingSignal);
  for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH}) Replace(signal, RecordJobControl);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    const struct sigaction action = HandlerAction(OnCrash, SA_NODEFER | SA_ONSTACK);
    sigaction(kCrashSignals[i], &action, &gCrash.previous[i]);
  }
  gPreviousTerminate = std::set_terminate(TerminateRestoringTerminal);
}

TerminalGuard::~TerminalGuard() {
  std::set_terminate(gPreviousTerminate);
  gUncaughtRestore = nullptr;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &gCrash.previous[i], nullptr);
  }
  for (auto replaced = gReplaced.rbegin(); replaced != gReplaced.rend(); ++replaced) {
    sigaction(replaced->signal, &replaced->previous, nullptr);
  }
  gReplaced.clear();
  gGuardExists.store(false);
}

void TerminalGuard::KeepModes() {
  if (tcgetattr(STDOUT_FILENO, &gCrash.saved) == 0) gCrash.haveSaved = 1;
}

void TerminalGuard::KeepResetBytes(std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), gCrash.reset.size());
  gCrash.resetLength = 0;
  std::copy_n(bytes.begin(), length, gCrash.reset.begin());
  gCrash.resetLength = static_cast<std::sig_atomic_t>(length);
}

void TerminalGuard::SetUncaughtRestore(void (*restore)()) {
  gUncaughtRestore = restore;
}

int TerminalGuard::TakeEndingSignal() {
  return gPendingSignal.exchange(0);
}

bool TerminalGuard::TakeStop() {
  return gStopped.exchange(false);
}

bool TerminalGuard::TakeContinue() {
  return gContinued.exchange(false);
}

bool TerminalGuard::TakeResize() {
  return gResized.exchange(false);
}

void TerminalGuard::StopAsShellProgramsDo() {
  struct sigaction stop = HandlerAction(SIG_DFL, 0);
  struct sigaction previous {};
  sigaction(SIGTSTP, &stop, &previous);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  gStopped.store(false);
  gContinued.store(false);  // the continue that woke it belongs to this stop
}
