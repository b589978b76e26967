#pragma once

#include "app/calculator_state.h"
#include "console/console.h"

/// The introduction and the three notes screens. Each draws its screen, waits for one of
/// its keys and acts on it: M runs the next screen, Q ends the program through
/// QUITPROGRAM, E (and B on the last notes screen) returns. On return CHOICE holds the
/// last key accepted: E to enter data, B to show the introduction again.
void INTRODUCTION(CalculatorState& state, Console& console);
void NOTES1(CalculatorState& state, Console& console);
void NOTES2(CalculatorState& state, Console& console);
void NOTES3(CalculatorState& state, Console& console);
