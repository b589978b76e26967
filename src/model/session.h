#pragma once

#include "model/path_inputs.h"
#include "model/path_results.h"

/// What the interactive calculator holds between keys: the path as entered and bounded,
/// and the results last computed from it. Owned by the entry point for the life of the
/// process and passed by reference to the screens that read or change it.
struct CalculatorSession {
  PathInputs inputs;
  PathResults results;
};
