#pragma once

#include "console/screen_model.h"

/// The least output that turns one frame of the terminal into the next: each changed cell
/// written once, and one absolute cursor movement (ESC [ row ; column H) before each run
/// of changed cells on a row. Runs on a row whose gap is shorter than that movement count
/// as one, the unchanged cells between them rewritten, since that costs fewer bytes.
/// Colour changes are not counted, so a real terminal program needs somewhat more than
/// this wherever colours change along the way.
struct LeastUpdate {
  int cells = 0;  ///< cells that look different: character, background, or colour of a non-blank
  int runs = 0;   ///< runs of changed cells within a row, each reached by one movement
  int bytes = 0;  ///< cells written plus the bytes of one cursor movement per run
};

LeastUpdate LeastUpdateBetween(const ScreenModel& before, const ScreenModel& after);
