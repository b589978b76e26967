#pragma once

#include "app/calculator_state.h"
#include "console/console.h"

/// The whole calculator, from the introduction on: data entry, the results loop and
/// its keys. It returns only by ending the program (ProgramEnd).
void RunCalculator(CalculatorState& state, Console& console);
