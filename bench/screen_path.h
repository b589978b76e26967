#pragma once

// The screen's own figure for a path given as the methods take it: the engine's COMPUTE on
// the slant distances sqrt(L^2 + h^2) of the three legs. The one place that runs the
// engine for the methods' benchmark and accuracy report.
#include "app/calculator_state.h"
#include "methods/diffraction.h"

/// The calculator state of a path: slant distances, heights and frequency; gains 1, 1 W.
CalculatorState ScreenStateOf(const methods::EdgePath& path);

/// Runs the engine on the state and returns its diffraction loss, DB1 + DB2.
double ScreenDiffractionDb(CalculatorState& state);
