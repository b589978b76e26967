#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen_model.h"

// Small readers of the screen model for the panel tests.

/// A text as a whole screen row shows it: padded with blanks to 80 columns.
inline std::string FullRow(std::string_view text) {
  std::string row(text);
  row.resize(ScreenModel::kColumns, ' ');
  return row;
}

/// The characters of screen columns first to last of one row, inclusive.
inline std::string Columns(const ScreenModel& screen, int row, int first, int last) {
  return screen.RowText(row).substr(first - 1, last - first + 1);
}

/// Whether every cell of screen columns first to last of one row has these colours.
inline testing::AssertionResult ColouredAs(const ScreenModel& screen, int row, int first, int last,
                                           int text, int background) {
  for (int column = first; column <= last; ++column) {
    const Cell& cell = screen.CellAt(column, row);
    if (cell.text != text || cell.background != background)
      return testing::AssertionFailure()
             << "row " << row << " column " << column << " is " << int{cell.text} << " on "
             << int{cell.background} << ", not " << text << " on " << background;
  }
  return testing::AssertionSuccess();
}
