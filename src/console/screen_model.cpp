#include "console/screen_model.h"

namespace {
bool OnScreen(int column, int row) {
  return column >= 1 && column <= ScreenModel::kColumns && row >= 1 && row <= ScreenModel::kRows;
}
}  // namespace

void ScreenModel::SelectRegion(int left, int top, int right, int bottom) {
  if (!OnScreen(left, top) || !OnScreen(right, bottom) || left > right || top > bottom) return;
  region_ = {left, top, right, bottom};
  cursor_ = {};
}

void ScreenModel::SetTextColour(int colour) {
  if (colour >= 0 && colour <= 15) text_ = colour;
}

void ScreenModel::SetBackground(int colour) {
  if (colour >= 0 && colour <= 7) background_ = colour;
}

void ScreenModel::ClearRegion() {
  const Cell blank{' ', static_cast<std::uint8_t>(text_), static_cast<std::uint8_t>(background_)};
  for (int row = region_.top; row <= region_.bottom; ++row)
    for (int column = region_.left; column <= region_.right; ++column)
      cells_[Index(column, row)] = blank;
  cursor_ = {};
}

void ScreenModel::PositionCursor(int column, int row) {
  if (column < 1 || column > region_.width() || row < 1 || row > region_.height()) return;
  cursor_ = {column, row};
}

void ScreenModel::WriteText(std::string_view text) {
  for (char character : text) WriteCharacter(character);
}

void ScreenModel::WriteCharacter(char character) {
  const Position at = ScreenCursor();
  cells_[Index(at.column, at.row)] = {character, static_cast<std::uint8_t>(text_),
                                      static_cast<std::uint8_t>(background_)};
  // Writing the region's last column moves the cursor on at once, as a line end would.
  if (cursor_.column == region_.width())
    NextRow();
  else
    ++cursor_.column;
}

void ScreenModel::LineEnd() {
  NextRow();
}

void ScreenModel::EraseBackward() {
  if (cursor_.column > 1) {
    --cursor_.column;
  } else if (cursor_.row > 1) {
    cursor_ = {region_.width(), cursor_.row - 1};
  } else {
    return;
  }
  const Position at = ScreenCursor();
  cells_[Index(at.column, at.row)] = {' ', static_cast<std::uint8_t>(text_),
                                      static_cast<std::uint8_t>(background_)};
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) text += CellAt(column, row).character;
  return text;
}

std::string ScreenModel::RowTextTrimmed(int row) const {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScreenModel::NextRow() {
  cursor_.column = 1;
  if (cursor_.row == region_.height())
    ScrollUp();
  else
    ++cursor_.row;
}

// Moves every row of the region up by one and blanks its last row in the current colours.
void ScreenModel::ScrollUp() {
  for (int row = region_.top; row < region_.bottom; ++row)
    for (int column = region_.left; column <= region_.right; ++column)
      cells_[Index(column, row)] = cells_[Index(column, row + 1)];
  const Cell blank{' ', static_cast<std::uint8_t>(text_), static_cast<std::uint8_t>(background_)};
  for (int column = region_.left; column <= region_.right; ++column)
    cells_[Index(column, region_.bottom)] = blank;
}
