#include "console/screen_update.h"

ScreenUpdate UpdateBetween(const std::optional<ScreenModel>& shown, const ScreenModel& next) {
  ScreenUpdate update;
  update.clearFirst = !shown.has_value();
  update.cursor = next.ScreenCursor();
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    bool inRun = false;  // whether the previous cell of this row was drawn
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      const Cell& cell = next.CellAt(column, row);
      if (shown.has_value() && shown->CellAt(column, row) == cell) {
        inRun = false;
        continue;
      }
      if (!inRun) update.runs.push_back(CellRun{{column, row}, {}});
      update.runs.back().cells.push_back(cell);
      inRun = true;
    }
  }
  return update;
}
