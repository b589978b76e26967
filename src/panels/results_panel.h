#pragma once

#include "model/path_results.h"
#include "console/console.h"

/// Clears region W4 and draws the labels of the results panel; no values.
void OUTPUTSCREEN(Console& console);

/// Writes every result into its field of the drawn results panel, without clearing:
/// the losses, the bending angles in degrees, the field strength, power and voltage in
/// units chosen by their size, the effectiveness line and the two margins.
void DISPLAYRESULTS(const PathResults& results, Console& console);
