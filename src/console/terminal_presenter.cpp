// The one file that talks to curses.
#include "console/terminal_presenter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "console/code_page.h"
#include "console/monochrome.h"
#include "console/size_message.h"
#include "text/visible_text.h"

// curses and terminfo come last: their macros must not reach the headers above.
#include <curses.h>
#include <term.h>

namespace {

constexpr int kWidth = ScreenModel::kColumns;
constexpr int kHeight = ScreenModel::kRows;

enum class ColourDepth { None, Eight, Sixteen };

/// The console counts colours as CGA does (1 Blue, 4 Red), curses as ANSI does (1 Red,
/// 4 Blue): swapping bits 0 and 2 converts either way.
constexpr short CursesColour(int cga) {
  return static_cast<short>((cga & ~5) | ((cga & 1) << 2) | ((cga & 4) >> 2));
}
static_assert(CursesColour(1) == COLOR_BLUE && CursesColour(4) == COLOR_RED &&
              CursesColour(6) == COLOR_YELLOW && CursesColour(11) == 8 + COLOR_CYAN);

/// A string capability of the current terminal, or nullptr when it has none.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(static_cast<std::intptr_t>(-1)) ? nullptr : value;
}

/// A capability without its padding ("$<5>"), which only a terminal slower than any in
/// use would need.
std::string WithoutPadding(const char* capability) {
  std::string bytes;
  if (capability == nullptr) return bytes;
  for (const char* c = capability; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      if (const char* end = std::strchr(c, '>'); end != nullptr) {
        c = end;
        continue;
      }
    }
    bytes += *c;
  }
  return bytes;
}

int WriteByte(int c) {
  return std::putchar(c);
}

/// The character a cell shows: beyond ASCII, the code page character as the locale can
/// show it in one column, else a question mark, as for anything unprintable.
wchar_t Shown(char character) {
  if (character >= ' ' && character <= '~') return static_cast<wchar_t>(character);
  if (static_cast<unsigned char>(character) < 0x80) return L'?';
  const auto shown = static_cast<wchar_t>(UnicodeCharacter(character));
  return wcwidth(shown) == 1 ? shown : L'?';
}

bool gCursesRunning = false;

}  // namespace

struct TerminalPresenter::Curses {
  SCREEN* screen = nullptr;
  ColourDepth depth = ColourDepth::None;
  /// Colour pair of each curses text and background colour, 0 until allocated.
  std::array<std::array<short, 8>, 16> pairs{};
  short nextPair = 1;
  /// The window's own size, which curses is not told when it is larger than 80 x 25.
  int windowColumns = 0;
  int windowRows = 0;
  /// Underlining, or reverse video on a terminal that cannot underline.
  attr_t underline = A_UNDERLINE;
  bool ended = false;

  /// Cells of one run as curses keeps them, made again for each run.
  std::vector<cchar_t> runCells;

  void TellWindowSize();
  short PairFor(short text, short background);
  cchar_t CursesCell(const Cell& cell);
  void DrawRun(const CellRun& run);
};

// Curses takes the screen's size from LINES and COLUMNS when they are set, also when it
// takes the terminal back after a stop; so they hold the size it is to use.
void TerminalPresenter::Curses::TellWindowSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    windowColumns = windowRows = 0;  // unknown: curses finds it out as it can
    return;
  }
  windowColumns = size.ws_col;
  windowRows = size.ws_row;
  setenv("COLUMNS", std::to_string(std::min(windowColumns, kWidth)).c_str(), 1);
  setenv("LINES", std::to_string(std::min(windowRows, kHeight)).c_str(), 1);
}

short TerminalPresenter::Curses::PairFor(short text, short background) {
  short& pair = pairs[static_cast<std::size_t>(text)][static_cast<std::size_t>(background)];
  // Pairs run out only on a terminal with very few: such cells take the default colours.
  if (pair == 0 && nextPair < COLOR_PAIRS && nextPair < SHRT_MAX &&
      init_pair(nextPair, text, background) == OK) {
    pair = nextPair++;
  }
  return pair;
}

cchar_t TerminalPresenter::Curses::CursesCell(const Cell& cell) {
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
    case ColourDepth::None: {
      const MonochromeLook look = MonochromeLookOf(cell.text, cell.background);
      if (look.bold) attributes |= A_BOLD;
      if (look.underline) attributes |= underline;
      if (look.reverse) attributes |= A_REVERSE;
      break;
    }
  }
  const wchar_t text[2] = {Shown(cell.character), L'\0'};
  cchar_t made;
  setcchar(&made, text, attributes, pair, nullptr);
  return made;
}

// A run goes into the window in one call, which copies the cells as they are: every cell
// is printable and one column wide, and the window has no attributes or background of
// its own that adding them one by one would mix in. It is also several times faster.
void TerminalPresenter::Curses::DrawRun(const CellRun& run) {
  runCells.clear();
  for (const Cell& cell : run.cells) runCells.push_back(CursesCell(cell));
  mvwadd_wchnstr(stdscr, run.start.row - 1, run.start.column - 1, runCells.data(),
                 static_cast<int>(runCells.size()));
}

std::string TerminalPresenter::Unusable() {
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
    return "kalpore2 does not know the terminal type \"" + text::VisibleText(type) + "\"";
  }
  const bool positions = Capability("cup") != nullptr;
  del_curterm(cur_term);
  if (!positions) {
    return "kalpore2 cannot position the cursor on a terminal of type \"" +
           text::VisibleText(type) + "\"";
  }
  return {};
}

void TerminalPresenter::EndAnyRunning() {
  if (gCursesRunning) endwin();
  gCursesRunning = false;
}

TerminalPresenter::TerminalPresenter(bool colour) : curses_(std::make_unique<Curses>()) {
  Curses& c = *curses_;
  // Wide-character curses needs the character set of the user's locale; only LC_CTYPE is
  // taken from it, so that numbers keep their decimal point.
  std::setlocale(LC_CTYPE, "");
  c.TellWindowSize();
  c.screen = newterm(nullptr, stdout, stdin);
  if (c.screen == nullptr) {
    const char* type = std::getenv("TERM");
    throw TerminalUnavailable{"kalpore2 cannot start the terminal of type \"" +
                              text::VisibleText(type != nullptr ? type : "") + "\""};
  }
  set_term(c.screen);
  gCursesRunning = true;

  raw();
  noecho();
  nonl();
  // One refresh goes out in one piece instead of being flushed row by row to look for
  // typed keys in between.
  typeahead(-1);
  scrollok(stdscr, FALSE);
  curs_set(1);

  // Stay on the normal screen. Starting curses has put the request for the alternate
  // screen into its output buffer; ending curses sends it and leaves the alternate screen
  // again, which brings the normal one back. Emptying both strings in place reaches the
  // copy of the terminal description that curses reads, so that neither a later refresh
  // nor the end asks for the alternate screen again.
  // The end and the refresh after it also matter for speed: until curses has been ended
  // once, it takes the screen as not set up and flushes its output after every cursor
  // movement, so that a whole screen would leave in some thirty writes instead of one.
  // Both come before the colours start, since a refresh after an end with colours on
  // also resets the terminal's palette.
  endwin();
  for (const char* name : {"smcup", "rmcup"}) {
    if (char* sequence = tigetstr(name); Capability(name) != nullptr) *sequence = '\0';
  }
  wrefresh(stdscr);
  // The keypad's application mode, as curses sets it; the keys are decoded elsewhere.
  // After the end above, for an end turns it off and the refresh does not turn it on.
  keypad(stdscr, TRUE);

  if (colour && has_colors() && start_color() == OK) {
    // Every cell has a colour pair of its own; this only keeps curses from blanking the
    // bottom row at the end to reset the terminal's colours.
    use_default_colors();
    c.depth = COLORS >= 16  ? ColourDepth::Sixteen
              : COLORS >= 8 ? ColourDepth::Eight
                            : ColourDepth::None;
  }

  if ((termattrs() & A_UNDERLINE) == 0) c.underline = A_REVERSE;
  clearok(curscr, TRUE);
}

TerminalPresenter::~TerminalPresenter() {
  End(std::nullopt);
  delscreen(curses_->screen);
}

std::string TerminalPresenter::ResetBytes() const {
  return WithoutPadding(Capability("sgr0")) + WithoutPadding(Capability("cnorm")) +
         WithoutPadding(Capability("rmkx"));
}

bool TerminalPresenter::Fits() const {
  const Curses& c = *curses_;
  if (c.windowColumns > 0) return c.windowColumns >= kWidth && c.windowRows >= kHeight;
  return COLS >= kWidth && LINES >= kHeight;
}

void TerminalPresenter::Show(const ScreenUpdate& update) {
  if (update.clearFirst) werase(stdscr);  // what lies beyond the 80 x 25 stays blank
  for (const CellRun& run : update.runs) curses_->DrawRun(run);
  wmove(stdscr, update.cursor.row - 1, update.cursor.column - 1);
  wrefresh(stdscr);
}

void TerminalPresenter::ShowSizeMessage() {
  const Curses& c = *curses_;
  werase(stdscr);
  const bool known = c.windowColumns > 0;
  const std::vector<std::string> rows =
      known ? SizeMessageRows(c.windowColumns, c.windowRows) : SizeMessageRows(COLS, LINES);
  for (std::size_t row = 0; row < rows.size() && static_cast<int>(row) < LINES; ++row)
    mvwaddnstr(stdscr, static_cast<int>(row), 0, rows[row].c_str(), COLS);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
}

void TerminalPresenter::ShowBlank() {
  werase(stdscr);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
}

void TerminalPresenter::RepaintAll() {
  clearok(curscr, TRUE);
}

void TerminalPresenter::FollowWindowSize() {
  Curses& c = *curses_;
  c.TellWindowSize();
  if (c.windowColumns > 0)
    resize_term(std::min(c.windowRows, kHeight), std::min(c.windowColumns, kWidth));
}

void TerminalPresenter::GiveBack() {
  endwin();
}

void TerminalPresenter::End(std::optional<Position> cursor) {
  if (curses_->ended) return;
  endwin();
  curses_->ended = true;
  gCursesRunning = false;
  // Ending curses puts the cursor on the bottom row; put it back where the screen ends.
  const char* address = Capability("cup");
  if (cursor.has_value() && address != nullptr) {
    tputs(tiparm(address, cursor->row - 1, cursor->column - 1), 1, WriteByte);
    std::fflush(stdout);
  }
}

void TerminalPresenter::Abandon() {
  curses_->ended = true;
  gCursesRunning = false;
}
