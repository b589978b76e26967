// The terminal behind the console: the one file that talks to curses.
//
// The screen model is presented on the terminal's normal screen (not the alternate one),
// so that what the program leaves at exit is what the user goes on seeing. Curses starts
// at the first presentation, so nothing is drawn or cleared before the first wait for a
// key. Each wait repaints only the cells that changed since the last presented frame and
// refreshes once. Every terminal mode changed here is given back on every way out: the
// normal end (Finish), the destructor, ending signals (recorded by their handler and
// acted on in the key wait), crash signals (restored from async-signal-safe code) and an
// uncaught exception.
#include "console/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// curses and terminfo come last: their macros must not reach the headers above.
#include <curses.h>
#include <term.h>

namespace {

constexpr int kWidth = ScreenModel::kColumns;
constexpr int kHeight = ScreenModel::kRows;

// ---------------------------------------------------------------------------------------
// Signals. Handlers live at namespace scope because a handler cannot reach an object.

/// Signals that end the program in an orderly way: the handler only records the signal,
/// and the key wait, which polls, throws TerminalSignal.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
/// Signals of a crash: the terminal is restored at once, then the signal goes on.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<int> gPendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");

/// Everything a crash handler needs, prepared in advance.
struct CrashRestore {
  termios saved{};
  volatile std::sig_atomic_t haveSaved = 0;
  /// Attributes off, cursor visible, keypad back to normal: the terminal's own sequences.
  std::array<char, 128> reset{};
  volatile std::sig_atomic_t resetLength = 0;
  std::array<struct sigaction, kCrashSignals.size()> previous{};
};
CrashRestore gCrash;

/// Waits for keys with this timeout (milliseconds), so that a recorded signal is seen.
constexpr int kKeyPollMs = 100;
/// How long a lone Escape waits for the rest of a key sequence (milliseconds): short
/// enough that Escape does not feel slow, long enough that a sequence over ssh arrives.
constexpr int kEscapeDelayMs = 50;

extern "C" void RecordEndingSignal(int signal) {
  gPendingSignal.store(signal);
}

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

// ---------------------------------------------------------------------------------------
// Colours.

enum class ColourDepth { None, Eight, Sixteen };

/// The console counts colours as CGA does (1 Blue, 4 Red), curses as ANSI does (1 Red,
/// 4 Blue): swapping bits 0 and 2 converts either way.
constexpr short CursesColour(int cga) {
  return static_cast<short>((cga & ~5) | ((cga & 1) << 2) | ((cga & 4) >> 2));
}
static_assert(CursesColour(1) == COLOR_BLUE && CursesColour(4) == COLOR_RED &&
              CursesColour(6) == COLOR_YELLOW && CursesColour(11) == 8 + COLOR_CYAN);

// ---------------------------------------------------------------------------------------
// Keys.

/// The curses codes of the keys without a character. Some terminals send the keypad's
/// corner keys or the VT220 Find and Select keys for Home, End and the page keys.
struct SpecialKeyCode {
  int curses;
  SpecialKey key;
};
const std::array kSpecialKeyCodes = {
    SpecialKeyCode{KEY_UP, SpecialKey::Up},        SpecialKeyCode{KEY_DOWN, SpecialKey::Down},
    SpecialKeyCode{KEY_LEFT, SpecialKey::Left},    SpecialKeyCode{KEY_RIGHT, SpecialKey::Right},
    SpecialKeyCode{KEY_HOME, SpecialKey::Home},    SpecialKeyCode{KEY_END, SpecialKey::End},
    SpecialKeyCode{KEY_PPAGE, SpecialKey::PageUp}, SpecialKeyCode{KEY_NPAGE, SpecialKey::PageDown},
    SpecialKeyCode{KEY_IC, SpecialKey::Insert},    SpecialKeyCode{KEY_DC, SpecialKey::Delete},
    SpecialKeyCode{KEY_A1, SpecialKey::Home},      SpecialKeyCode{KEY_C1, SpecialKey::End},
    SpecialKeyCode{KEY_A3, SpecialKey::PageUp},    SpecialKeyCode{KEY_C3, SpecialKey::PageDown},
    SpecialKeyCode{KEY_FIND, SpecialKey::Home},    SpecialKeyCode{KEY_SELECT, SpecialKey::End},
    SpecialKeyCode{KEY_F(1), SpecialKey::F1},      SpecialKeyCode{KEY_F(2), SpecialKey::F2},
    SpecialKeyCode{KEY_F(3), SpecialKey::F3},      SpecialKeyCode{KEY_F(4), SpecialKey::F4},
    SpecialKeyCode{KEY_F(5), SpecialKey::F5},      SpecialKeyCode{KEY_F(6), SpecialKey::F6},
    SpecialKeyCode{KEY_F(7), SpecialKey::F7},      SpecialKeyCode{KEY_F(8), SpecialKey::F8},
    SpecialKeyCode{KEY_F(9), SpecialKey::F9},      SpecialKeyCode{KEY_F(10), SpecialKey::F10},
    SpecialKeyCode{KEY_F(11), SpecialKey::F11},    SpecialKeyCode{KEY_F(12), SpecialKey::F12},
};

/// Sequences that many terminals and terminal multiplexers send for these keys although
/// the terminfo entry of the terminal type in use may name others (tmux sends ESC [ 1 ~
/// for Home whatever TERM says; rxvt sends ESC [ 11 ~ for F1).
struct KeySequence {
  const char* sequence;
  int curses;
};
const std::array kCommonKeySequences = {
    KeySequence{"\033[A", KEY_UP},      KeySequence{"\033[B", KEY_DOWN},
    KeySequence{"\033[C", KEY_RIGHT},   KeySequence{"\033[D", KEY_LEFT},
    KeySequence{"\033[H", KEY_HOME},    KeySequence{"\033[F", KEY_END},
    KeySequence{"\033[1~", KEY_HOME},   KeySequence{"\033[4~", KEY_END},
    KeySequence{"\033[7~", KEY_HOME},   KeySequence{"\033[8~", KEY_END},
    KeySequence{"\033[2~", KEY_IC},     KeySequence{"\033[3~", KEY_DC},
    KeySequence{"\033[5~", KEY_PPAGE},  KeySequence{"\033[6~", KEY_NPAGE},
    KeySequence{"\033OP", KEY_F(1)},    KeySequence{"\033OQ", KEY_F(2)},
    KeySequence{"\033OR", KEY_F(3)},    KeySequence{"\033OS", KEY_F(4)},
    KeySequence{"\033[11~", KEY_F(1)},  KeySequence{"\033[12~", KEY_F(2)},
    KeySequence{"\033[13~", KEY_F(3)},  KeySequence{"\033[14~", KEY_F(4)},
    KeySequence{"\033[15~", KEY_F(5)},  KeySequence{"\033[17~", KEY_F(6)},
    KeySequence{"\033[18~", KEY_F(7)},  KeySequence{"\033[19~", KEY_F(8)},
    KeySequence{"\033[20~", KEY_F(9)},  KeySequence{"\033[21~", KEY_F(10)},
    KeySequence{"\033[23~", KEY_F(11)}, KeySequence{"\033[24~", KEY_F(12)},
};

std::optional<SpecialKey> SpecialKeyFor(wint_t code) {
  for (const SpecialKeyCode& entry : kSpecialKeyCodes) {
    if (static_cast<wint_t>(entry.curses) == code) return entry.key;
  }
  return std::nullopt;
}

constexpr wint_t kCtrlC = 3;
constexpr wint_t kCtrlZ = 26;
constexpr wint_t kEscape = 27;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;

/// A key sequence that curses does not know arrives as Escape with the rest of the
/// sequence right behind it. Takes that rest, so that the whole sequence counts as one key
/// that means nothing, rather than as Escape and characters the calculator would act on;
/// true when it did. An Escape with nothing behind it is a key of its own, and one with an
/// ordinary key behind it (Alt and a key) leaves that key to be read next.
bool SkippedUnknownSequence() {
  wtimeout(stdscr, 0);
  wint_t next = 0;
  int kind = wget_wch(stdscr, &next);
  bool skipped = false;
  if (kind == OK && (next == '[' || next == 'O')) {
    skipped = true;
    const bool controlSequence = next == '[';  // ESC [ parameters final; ESC O and one byte
    while ((kind = wget_wch(stdscr, &next)) == OK && controlSequence) {
      if (next >= 0x40 && next <= 0x7e) break;
    }
  } else if (kind == OK) {
    unget_wch(static_cast<wchar_t>(next));
  } else if (kind == KEY_CODE_YES) {
    ungetch(static_cast<int>(next));
  }
  wtimeout(stdscr, kKeyPollMs);
  return skipped;
}

// ---------------------------------------------------------------------------------------
// Terminfo.

/// A string capability of the current terminal, or nullptr when it has none.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(static_cast<std::intptr_t>(-1)) ? nullptr : value;
}

/// Appends a capability to the crash reset bytes, without its padding ("$<5>"), which
/// only a terminal slower than any in use would need.
void AppendResetBytes(const char* capability) {
  if (capability == nullptr) return;
  std::size_t length = static_cast<std::size_t>(gCrash.resetLength);
  for (const char* c = capability; *c != '\0' && length < gCrash.reset.size(); ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end != nullptr) {
        c = end;
        continue;
      }
    }
    gCrash.reset[length++] = *c;
  }
  gCrash.resetLength = static_cast<std::sig_atomic_t>(length);
}

int WriteByte(int c) {
  return std::putchar(c);
}

/// What a terminal too small for the screen shows instead.
std::string SizeMessage(int width, int height) {
  return "KALPORE2 needs a terminal of at least " + std::to_string(kWidth) + " x " +
         std::to_string(kHeight) + "; this one is " + std::to_string(width) + " x " +
         std::to_string(height) + ".";
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct Terminal::Session {
  SCREEN* screen = nullptr;
  ColourDepth depth = ColourDepth::None;
  /// Colour pair of each curses text and background colour, 0 until allocated.
  std::array<std::array<short, 8>, 16> pairs{};
  short nextPair = 1;
  /// The model frame the terminal shows, when `frameShown`.
  std::array<Cell, kWidth * kHeight> frame{};
  bool frameShown = false;
  bool ended = false;

  Session();
  void Present(const ScreenModel& model);
  void ShowSizeMessage();
  void DrawCell(int column, int row, const Cell& cell);
  short PairFor(short text, short background);
  void ForgetFrame() {
    frameShown = false;
    clearok(curscr, TRUE);
  }
  bool Fits() const { return COLS >= kWidth && LINES >= kHeight; }
  void End();
  void Suspend();
};

Terminal::Session::Session() {
  if (tcgetattr(STDOUT_FILENO, &gCrash.saved) == 0) gCrash.haveSaved = 1;
  // Wide-character curses needs the character set of the user's locale; only LC_CTYPE is
  // taken from it, so that numbers keep their decimal point.
  std::setlocale(LC_CTYPE, "");
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw std::runtime_error("kalpore2 cannot start the terminal");
  set_term(screen);

  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  for (const KeySequence& common : kCommonKeySequences) {
    if (key_defined(common.sequence) == 0) define_key(common.sequence, common.curses);
  }
  // The user's ESCDELAY, read by curses itself, is kept where it is set.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
  // One refresh goes out in one piece instead of being flushed row by row to look for
  // typed keys in between.
  typeahead(-1);
  wtimeout(stdscr, kKeyPollMs);
  scrollok(stdscr, FALSE);
  curs_set(1);
  if (has_colors() && start_color() == OK) {
    // Every cell has a colour pair of its own; this only keeps curses from blanking the
    // bottom row at the end to reset the terminal's colours.
    use_default_colors();
    depth = COLORS >= 16  ? ColourDepth::Sixteen
            : COLORS >= 8 ? ColourDepth::Eight
                          : ColourDepth::None;
  }

  // Stay on the normal screen. Starting curses has put the request for the alternate
  // screen into its output buffer, which only a refresh sends; after it, leaving the
  // alternate screen again brings the normal one back, and the next refresh clears and
  // draws that. Emptying both strings in place reaches the copy of the terminal
  // description that curses reads, so that neither a later refresh nor the end asks
  // for the alternate screen again.
  wrefresh(stdscr);
  if (const char* leave = Capability("rmcup")) {
    putp(leave);
    std::fflush(stdout);
  }
  for (const char* name : {"smcup", "rmcup"}) {
    if (char* sequence = tigetstr(name); Capability(name) != nullptr) *sequence = '\0';
  }
  clearok(curscr, TRUE);

  AppendResetBytes(Capability("sgr0"));
  AppendResetBytes(Capability("cnorm"));
  AppendResetBytes(Capability("rmkx"));
}

short Terminal::Session::PairFor(short text, short background) {
  short& pair = pairs[static_cast<std::size_t>(text)][static_cast<std::size_t>(background)];
  // Pairs run out only on a terminal with very few: such cells take the default colours.
  if (pair == 0 && nextPair < COLOR_PAIRS && nextPair < SHRT_MAX &&
      init_pair(nextPair, text, background) == OK) {
    pair = nextPair++;
  }
  return pair;
}

void Terminal::Session::DrawCell(int column, int row, const Cell& cell) {
  attr_t attributes = A_NORMAL;
  short pair = 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      pair = PairFor(CursesColour(cell.text), CursesColour(cell.background));
      break;
    case ColourDepth::Eight:  // the bright colours as their dark halves in bold
      pair = PairFor(CursesColour(cell.text & 7), CursesColour(cell.background));
      if (cell.text >= 8) attributes |= A_BOLD;
      break;
    case ColourDepth::None:  // bright text in bold, coloured backgrounds in reverse
      if (cell.text >= 8) attributes |= A_BOLD;
      if (cell.background != 0) attributes |= A_REVERSE;
      break;
  }
  const char c = cell.character;
  const wchar_t text[2] = {c >= ' ' && c <= '~' ? static_cast<wchar_t>(c) : L'?', L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, attributes, pair, nullptr);
  // The bottom-right cell reports an error although it is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &drawn);
}

void Terminal::Session::ShowSizeMessage() {
  werase(stdscr);
  // Broken between words so that a narrow terminal shows it whole.
  const std::string message = SizeMessage(COLS, LINES);
  int row = 0;
  int column = 0;
  std::size_t start = 0;
  while (start < message.size() && row < LINES) {
    std::size_t end = message.find(' ', start);
    if (end == std::string::npos) end = message.size();
    const int length = static_cast<int>(end - start);
    if (column > 0 && column + 1 + length > COLS) {
      ++row;
      column = 0;
    }
    if (row >= LINES) break;
    if (column > 0) ++column;
    mvwaddnstr(stdscr, row, column, message.c_str() + start, COLS - column);
    column += length;
    start = end + 1;
  }
  wmove(stdscr, 0, 0);
}

void Terminal::Session::Present(const ScreenModel& model) {
  if (!Fits()) {
    ShowSizeMessage();
    frameShown = false;
    wrefresh(stdscr);
    return;
  }
  if (!frameShown) werase(stdscr);  // what lies beyond the 80 x 25 stays blank
  for (int row = 1; row <= kHeight; ++row) {
    for (int column = 1; column <= kWidth; ++column) {
      const Cell& cell = model.CellAt(column, row);
      Cell& shown = frame[static_cast<std::size_t>((row - 1) * kWidth + column - 1)];
      if (!frameShown || shown != cell) {
        DrawCell(column, row, cell);
        shown = cell;
      }
    }
  }
  frameShown = true;
  const Position cursor = model.ScreenCursor();
  wmove(stdscr, cursor.row - 1, cursor.column - 1);
  wrefresh(stdscr);
}

void Terminal::Session::End() {
  if (ended) return;
  endwin();
  ended = true;
}

// Ctrl-Z: give the terminal back and stop, as a shell program does; on resume curses
// takes the terminal again with the next refresh, which repaints everything.
void Terminal::Session::Suspend() {
  endwin();
  struct sigaction stop = HandlerAction(SIG_DFL, 0);
  struct sigaction previous {};
  sigaction(SIGTSTP, &stop, &previous);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  kill(0, SIGTSTP);  // the whole process group, as the terminal's own Ctrl-Z would
  sigaction(SIGTSTP, &previous, nullptr);
  ForgetFrame();
}

// ---------------------------------------------------------------------------------------

namespace {

std::array<struct sigaction, kEndingSignals.size()> gPreviousEnding{};
std::terminate_handler gPreviousTerminate = nullptr;
bool gCursesRunning = false;

/// An exception that nothing caught: give the terminal back before the report.
void TerminateRestoringTerminal() {
  if (gCursesRunning) endwin();
  gCursesRunning = false;
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

}  // namespace

std::string Terminal::Unusable() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "kalpore2 needs an interactive terminal of at least 80 x 25: standard input and "
           "output must be a terminal";
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return "kalpore2 needs an interactive terminal of at least 80 x 25: TERM is not set";
  }
  // setupterm reports failure through `error` rather than printing and exiting.
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    return std::string("kalpore2 does not know the terminal type \"") + type + "\"";
  }
  const bool positions = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!positions) {
    return std::string("kalpore2 cannot position the cursor on a terminal of type \"") + type +
           "\"";
  }
  return {};
}

Terminal::Terminal() {
  gPendingSignal.store(0);
  EnsureCrashStack();
  // Installed before curses starts, so that curses keeps its own handlers off them.
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    const struct sigaction action = HandlerAction(RecordEndingSignal, 0);
    sigaction(kEndingSignals[i], &action, &gPreviousEnding[i]);
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    const struct sigaction action = HandlerAction(OnCrash, SA_NODEFER | SA_ONSTACK);
    sigaction(kCrashSignals[i], &action, &gCrash.previous[i]);
  }
  gPreviousTerminate = std::set_terminate(TerminateRestoringTerminal);
}

Terminal::~Terminal() {
  if (session_ != nullptr) {
    session_->End();
    delscreen(session_->screen);
  }
  gCursesRunning = false;
  std::set_terminate(gPreviousTerminate);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &gCrash.previous[i], nullptr);
  }
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &gPreviousEnding[i], nullptr);
  }
}

Terminal::Session& Terminal::Started() {
  if (session_ == nullptr) {
    session_ = std::make_unique<Session>();
    gCursesRunning = true;
  }
  return *session_;
}

KeyEvent Terminal::NextKey(const ScreenModel& screen) {
  Session& session = Started();
  bool present = true;
  for (;;) {
    if (const int signal = gPendingSignal.exchange(0); signal != 0) throw TerminalSignal{signal};
    if (present) session.Present(screen);
    present = false;

    wint_t key = 0;
    const int kind = wget_wch(stdscr, &key);
    if (kind == ERR) {
      // A timeout, or a terminal that has gone away: then it counts as a hang-up.
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw TerminalSignal{SIGHUP};
      }
      continue;
    }
    if (kind == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {  // the model is untouched; the whole screen is drawn again
        session.ForgetFrame();
        present = true;
        continue;
      }
      if (key == KEY_ENTER) return KeyEvent::Char(kEnter);
      if (key == KEY_BACKSPACE) return KeyEvent::Char(kBackspace);
      if (const std::optional<SpecialKey> special = SpecialKeyFor(key)) {
        return KeyEvent::Key(*special);
      }
      continue;  // other curses keys mean nothing to the calculator
    }
    switch (key) {
      case kCtrlC:
        return KeyEvent::BreakKey();
      case kCtrlZ:
        session.Suspend();
        present = true;
        continue;
      case 10:
      case 13:
        return KeyEvent::Char(kEnter);
      case 8:
      case 127:
        return KeyEvent::Char(kBackspace);
      case kEscape:
        if (SkippedUnknownSequence()) continue;
        return KeyEvent::Char(static_cast<char>(kEscape));
      case 0:  // Ctrl-@: a zero would read as the start of a key without a character
        continue;
      default:
        break;
    }
    // Characters beyond ASCII have no code in the calculator's character set.
    if (key < 128) return KeyEvent::Char(static_cast<char>(key));
  }
}

void Terminal::Finish(const ScreenModel& screen, int status) {
  Session& session = Started();
  if (session.ended) return;
  // Ended while suspended in the background (kill %1 after Ctrl-Z): the terminal was given
  // back at the suspension and belongs to the shell now; touching it would stop the
  // program again instead of letting it end.
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    session.ended = true;
    gCursesRunning = false;
    return;
  }
  session.Present(screen);
  const bool fits = session.Fits();
  Position cursor = screen.ScreenCursor();
  if (status == 0) cursor = {1, 1};
  session.End();
  gCursesRunning = false;
  // Ending curses puts the cursor on the bottom row; put it back where the screen ends.
  const char* address = Capability("cup");
  if (fits && address != nullptr) {
    tputs(tiparm(address, cursor.row - 1, cursor.column - 1), 1, WriteByte);
    std::fflush(stdout);
  }
}
