#pragma once

#include "app/calculator_state.h"

/// Derives every result from the entered parameters: the wavelength, the flat-Earth
/// geometry of the path, the effectiveness margins and bending angles of both
/// obstructions, the diffraction parameters and losses, the free-space, total and
/// overall losses, the field strength, the matched-receiver power and the 50-ohm input
/// voltage. Writes every derived field on every call and never an entered parameter.
/// Relies on the bounds of the results pass holding.
void COMPUTE(CalculatorState& state);

/// sin x / cos x, for an angle in radians strictly between -pi/2 and pi/2.
double TAN(double x);
