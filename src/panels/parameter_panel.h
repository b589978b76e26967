#pragma once

#include "console/console.h"
#include "model/path_inputs.h"

/// Clears the parameter panel and draws its labels; no values.
void DrawParameterPanel(Console& console);

/// Writes a value into its field of the parameter panel: the panel is selected, the
/// cursor goes to the field, and the value is written in the field's width:decimals.
/// Nothing clears the field first; the value's leading blanks cover the old one.
void WriteParameterField(Console& console, InputField field, double value);

/// Whether the six path values of a results pass (D1, D2, D3, H1, H2, F) each stay
/// within their fields, so that the next pass writes over every cell they would take.
bool PathValuesStayInTheirFields(const PathInputs& inputs);
