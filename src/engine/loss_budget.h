#pragma once

#include "app/calculator_state.h"
#include "engine/path_geometry.h"

namespace engine {

/// The second half of COMPUTE: the diffraction, free-space, total and overall losses, then
/// the field strength, the matched-receiver power and the 50-ohm input voltage.
void ComputeLossBudget(CalculatorState& state, const ParameterMagnitudes& magnitudes);

}  // namespace engine
