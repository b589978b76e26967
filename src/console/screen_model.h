#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 80 x 25 colour text screen as a plain value: a grid of cells and the console
// state (current region, colours, cursor). Every output rule of the console lives here:
// wrap after the region's last column, scroll inside the region, nothing ever written
// outside it, and positions that do not fit are ignored. It does no I/O; the terminal
// presents it, and tests read it back.

struct Cell {
  char character = ' ';
  std::uint8_t text = 7;        ///< text colour, 0-15 (CGA numbering)
  std::uint8_t background = 0;  ///< background colour, 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// A rectangle of the screen, all four edges inclusive, counted from 1.
struct Region {
  int left = 1, top = 1, right = 80, bottom = 25;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const Region&, const Region&) = default;
};

/// A cursor position: column and row, counted from 1.
struct Position {
  int column = 1, row = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

class ScreenModel {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  /// Makes the rectangle the current region and puts the cursor at its top-left.
  /// A rectangle that does not fit the screen is ignored.
  void SelectRegion(int left, int top, int right, int bottom);
  /// Colours outside 0-15 (text) or 0-7 (background) are ignored.
  void SetTextColour(int colour);
  void SetBackground(int colour);
  /// Fills the region with blanks in the current colours; cursor to the top-left.
  void ClearRegion();
  /// Moves the cursor within the region; a position outside it is ignored.
  void PositionCursor(int column, int row);
  void WriteText(std::string_view text);
  void WriteCharacter(char character);
  void LineEnd();
  /// Takes back the character just before the cursor (Backspace while a line is typed):
  /// the cursor steps back one cell and that cell is blanked. From column 1 it steps to
  /// the last column of the row above, where a wrapped line left its last character;
  /// at the top-left of the region there is nothing before it.
  void EraseBackward();

  /// Screen cell, counted from 1; positions off the screen are not allowed.
  const Cell& CellAt(int column, int row) const { return cells_[Index(column, row)]; }
  /// The characters of one screen row, all 80 of them.
  std::string RowText(int row) const;
  /// The characters of one screen row without its trailing blanks.
  std::string RowTextTrimmed(int row) const;

  const Region& CurrentRegion() const { return region_; }
  int TextColour() const { return text_; }
  int Background() const { return background_; }
  /// The cursor within the current region.
  Position Cursor() const { return cursor_; }
  /// The cursor on the screen.
  Position ScreenCursor() const {
    return {region_.left + cursor_.column - 1, region_.top + cursor_.row - 1};
  }

  friend bool operator==(const ScreenModel&, const ScreenModel&) = default;

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void NextRow();
  void ScrollUp();

  std::array<Cell, kColumns * kRows> cells_{};
  Region region_{};
  int text_ = 7;
  int background_ = 0;
  Position cursor_{};
};
