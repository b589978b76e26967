// The yardstick of the calculator's start-up: the least a full-screen ncurses program
// does. It takes the user's locale, starts curses, shows one line, waits for a key and
// gives the terminal back.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");  // as every program that shows UTF-8 text through ncursesw
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(0, 0, "MINIMAL CURSES PROGRAM");
  refresh();
  getch();
  endwin();
  return 0;
}
