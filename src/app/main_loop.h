#pragma once

#include "console/console.h"
#include "model/session.h"

/// The whole calculator, from the introduction on: data entry, the results loop and its
/// keys, and starting again, until the user quits. Leaves the blank screen of the end
/// and returns the exit status.
int RunCalculator(CalculatorSession& session, Console& console);
