#include "engine/compute.h"

#include <cmath>

#include "engine/loss_budget.h"
#include "engine/path_geometry.h"

void COMPUTE(CalculatorState& state) {
  const engine::ParameterMagnitudes magnitudes = engine::ComputePathGeometry(state);
  engine::ComputeLossBudget(state, magnitudes);
}

double TAN(double x) {
  return std::sin(x) / std::cos(x);
}
