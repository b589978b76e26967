#pragma once

#include "console/console.h"

/// The nine entered parameters, in the order of the panel's letters A to H, J.
enum class Parameter { D1, D2, D3, H1, H2, F, GT, GR, WATTS };

/// Clears the parameter panel and draws its labels; no values.
void DrawParameterPanel(Console& console);

/// Writes a value into its field of the parameter panel: the panel is selected, the
/// cursor goes to the field, and the value is written in the field's width:decimals.
/// Nothing clears the field first; the value's leading blanks cover the old one.
void WriteParameterField(Console& console, Parameter parameter, double value);
