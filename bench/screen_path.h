#pragma once

// The screen's own figure for a path given as the methods take it: the engine's Compute on
// the slant distances sqrt(L^2 + h^2) of the three legs. The one place that runs the
// engine for the methods' benchmark and accuracy report.
#include "methods/diffraction.h"
#include "model/path_inputs.h"

/// The inputs of a path: slant distances, heights and frequency; gains 1, 1 W.
PathInputs ScreenInputsOf(const methods::EdgePath& path);

/// Runs the engine on the inputs and returns its diffraction loss over both edges.
double ScreenDiffractionDb(const PathInputs& inputs);
