#pragma once

#include "console/console.h"
#include "model/path_results.h"

/// Clears the results panel and draws its labels; no values.
void DrawResultsPanel(Console& console);

/// Writes every result into its field of the drawn results panel, without clearing:
/// the losses, the bending angles in degrees, the field strength, power and voltage in
/// units chosen by their size, the effectiveness line and the two margins.
void WriteResults(const PathResults& results, Console& console);

/// Whether WriteResults writes nothing beyond what it writes for any other results:
/// every number within its field, and the effectiveness line on one row (both
/// obstructions ineffective run it on to a second row and push the margins down).
bool ResultsStayInTheirPlaces(const PathResults& results);
