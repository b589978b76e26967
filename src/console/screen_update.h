#pragma once

#include <optional>
#include <vector>

#include "console/screen_model.h"

// What the terminal must be sent to go from the screen it shows to the next one, as a
// plain value: the runs of cells that changed, row by row, and where the cursor goes.
// The presenter only writes it out.

/// Cells side by side on one row that are drawn together.
struct CellRun {
  Position start;  ///< its first cell
  std::vector<Cell> cells;
  friend bool operator==(const CellRun&, const CellRun&) = default;
};

struct ScreenUpdate {
  /// Nothing is known to be shown: the terminal is cleared first and every cell drawn.
  bool clearFirst = false;
  std::vector<CellRun> runs;
  Position cursor;
};

/// The update from `shown` (nothing known to be shown when empty) to `next`.
ScreenUpdate UpdateBetween(const std::optional<ScreenModel>& shown, const ScreenModel& next);
