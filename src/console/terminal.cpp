// The terminal behind the console: the key wait, which ties together the signal guard,
// the key decoder, the redraw diff and the curses presenter. Nothing here names curses.
#include "console/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "console/screen_update.h"

namespace {

/// Waits for keys with this timeout (milliseconds), so that a recorded signal is seen.
constexpr int kKeyPollMs = 100;
constexpr char kCtrlZ = 26;

/// The NO_COLOR convention: set and not empty, the screen is shown without colour.
bool ColourWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

bool InForeground() {
  return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace

std::string Terminal::Unusable() {
  return TerminalPresenter::Unusable();
}

Terminal::Terminal()
    : decoder_(KeyDecoder::DelaysFor(std::getenv("ESCDELAY"))), colour_(ColourWanted()) {
  guard_.SetUncaughtRestore(TerminalPresenter::EndAnyRunning);
}

Terminal::~Terminal() = default;

TerminalPresenter& Terminal::Started() {
  if (presenter_ == nullptr) {
    guard_.KeepModes();
    presenter_ = std::make_unique<TerminalPresenter>(colour_);
    guard_.KeepResetBytes(presenter_->ResetBytes());
  }
  return *presenter_;
}

void Terminal::Present(const ScreenModel& screen) {
  TerminalPresenter& presenter = Started();
  if (!presenter.Fits()) {
    presenter.ShowSizeMessage();
    shown_.reset();
    return;
  }
  presenter.Show(UpdateBetween(shown_, screen));
  shown_ = screen;
}

// Ctrl-Z: give the terminal back and stop, as a shell program does; on resume curses
// takes the terminal again with the next refresh, which repaints everything.
void Terminal::Suspend() {
  Started().GiveBack();
  guard_.StopAsShellProgramsDo();
}

void Terminal::RepaintAll() {
  shown_.reset();
  Started().RepaintAll();
}

bool Terminal::HandleSignals() {
  bool repaint = false;
  if (guard_.TakeStop()) {  // SIGTSTP from outside: as Ctrl-Z
    Suspend();
    repaint = true;
  }
  // Looked at after the stop too: kill %1 continues a stopped job to end it.
  if (const int signal = guard_.TakeEndingSignal(); signal != 0) throw TerminalSignal{signal};
  // Continued after a stop that was not ours (SIGSTOP): whoever had the terminal in the
  // meantime may have changed its modes. Taking it back when in the foreground puts the
  // program's modes back; in the background it waits for the next continue.
  if (guard_.TakeContinue() && InForeground()) {
    Started().GiveBack();
    repaint = true;
  }
  if (guard_.TakeResize()) {  // the model is untouched; the whole screen is drawn again
    Started().FollowWindowSize();
    repaint = true;
  }
  if (repaint) RepaintAll();
  return repaint;
}

void Terminal::ReadKeyboard(int timeoutMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, timeoutMs);
  const auto now = KeyDecoder::Clock::now();
  if (ready <= 0) {  // a timeout, or a signal to look at
    decoder_.Wait(now);
    return;
  }
  char bytes[4096];
  const ssize_t got = (input.revents & POLLIN) != 0 ? read(STDIN_FILENO, bytes, sizeof bytes) : 0;
  if (got > 0) {
    decoder_.Take(std::string_view(bytes, static_cast<std::size_t>(got)), now);
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  throw TerminalSignal{SIGHUP};  // the terminal has gone away: as a hang-up
}

KeyEvent Terminal::NextKey(const ScreenModel& screen) {
  Started();
  bool present = true;
  for (;;) {
    present = HandleSignals() || present;
    if (const std::optional<KeyEvent> key = decoder_.NextKey()) {
      if (key->kind == KeyEvent::Kind::Character && key->character == kCtrlZ) {
        Suspend();
        RepaintAll();
        present = true;
        continue;
      }
      return *key;
    }
    ReadKeyboard(0);  // keys already waiting are handled before the screen is presented
    if (decoder_.HasKey()) continue;
    if (present) Present(screen);
    present = false;

    int timeoutMs = kKeyPollMs;
    if (const std::optional<KeyDecoder::Time> deadline = decoder_.Deadline()) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*deadline - KeyDecoder::Clock::now());
      timeoutMs = static_cast<int>(std::clamp<long>(left.count(), 0, kKeyPollMs));
    }
    ReadKeyboard(timeoutMs);
  }
}

std::optional<KeyEvent> Terminal::WaitingKey() {
  if (!decoder_.HasKey()) ReadKeyboard(0);
  return decoder_.PeekKey();
}

void Terminal::Finish(const ScreenModel& screen, int status) {
  if (finished_) return;
  finished_ = true;
  TerminalPresenter& presenter = Started();
  // Ended while suspended in the background (kill %1 after Ctrl-Z): the terminal was given
  // back at the suspension and belongs to the shell now; touching it would stop the
  // program again instead of letting it end.
  if (!InForeground()) {
    presenter.Abandon();
    return;
  }
  const bool quit = status == 0;
  if (quit && !presenter.Fits()) {
    presenter.ShowBlank();
  } else {
    Present(screen);
  }
  if (quit) {
    presenter.End(Position{1, 1});
  } else {
    presenter.End(presenter.Fits() ? std::optional(screen.ScreenCursor()) : std::nullopt);
  }
}
