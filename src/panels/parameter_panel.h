#pragma once

#include "console/console.h"
#include "model/path_inputs.h"

/// Clears the parameter panel and draws its labels; no values.
void DrawParameterPanel(Console& console);

/// Writes a value into its field of the parameter panel: the panel is selected, the
/// cursor goes to the field, and the value is written in the field's width:decimals.
/// Nothing clears the field first; the value's leading blanks cover the old one.
void WriteParameterField(Console& console, InputField field, double value);
