#pragma once

#include "console/console.h"
#include "model/path_inputs.h"

// The nine data-entry prompts, one per entered parameter. Each shows its hint lines on
// rows 23 and 24, asks on row 25 until a number has been read, corrects the number
// silently to its bound, stores it and writes it into its field of the parameter panel.
// Each returns with the parameter panel selected and the cursor just after the value
// written.

void ENTERPATH1(PathInputs& inputs, Console& console);      ///< D1, km
void ENTERPATH2(PathInputs& inputs, Console& console);      ///< D2, km
void ENTERPATH3(PathInputs& inputs, Console& console);      ///< D3, km
void ENTERHEIGHT1(PathInputs& inputs, Console& console);    ///< H1, m, bounded by D1
void ENTERHEIGHT2(PathInputs& inputs, Console& console);    ///< H2, m, bounded by D3
void ENTERFREQUENCY(PathInputs& inputs, Console& console);  ///< F, MHz
void ENTERTXGAIN(PathInputs& inputs, Console& console);     ///< GT
void ENTERRXGAIN(PathInputs& inputs, Console& console);     ///< GR
void ENTERWATTS(PathInputs& inputs, Console& console);      ///< WATTS, W
