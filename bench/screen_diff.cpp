#include "screen_diff.h"

#include <algorithm>
#include <string>

namespace {

/// Whether the terminal shows the two cells differently: the text colour of a blank is
/// invisible.
bool LooksDifferent(const Cell& before, const Cell& after) {
  if (before.character != after.character || before.background != after.background) return true;
  return after.character != ' ' && before.text != after.text;
}

/// Bytes of ESC [ row ; column H.
int CursorMovementBytes(int column, int row) {
  return 4 + static_cast<int>(std::to_string(row).size() + std::to_string(column).size());
}

}  // namespace

LeastUpdate LeastUpdateBetween(const ScreenModel& before, const ScreenModel& after) {
  LeastUpdate least;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    int lastChanged = 0;  // column of the last changed cell on this row, 0 for none yet
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      if (!LooksDifferent(before.CellAt(column, row), after.CellAt(column, row))) continue;
      ++least.cells;
      const int movement = CursorMovementBytes(column, row);
      const int gap = column - lastChanged - 1;
      if (lastChanged == 0 || gap >= movement) {
        ++least.runs;
        least.bytes += movement + 1;
      } else {
        least.bytes += gap + 1;  // rewriting the few unchanged cells costs less than a jump
      }
      lastChanged = column;
    }
  }
  return least;
}
