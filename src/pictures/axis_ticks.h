#pragma once

#include <string>
#include <vector>

// Where an axis puts its ticks and what it writes at them.

namespace pictures {

struct Tick {
  double value = 0;
  std::string label;  ///< empty for a minor tick
};

/// The step of 1, 2 or 5 times a power of ten that cuts `span` into about `count` parts.
double NiceStep(double span, int count);

/// The largest of 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten not above
/// `value` (> 0): a scale factor that reads well.
double NiceFactorAtMost(double value);

/// Labelled ticks at the multiples of a nice step inside [lo, hi].
std::vector<Tick> LinearTicks(double lo, double hi, int count);

/// LinearTicks whose labels stay short at any magnitude: where the values reach a million or
/// stay below a thousandth, they are written in units of a power of ten, and `factor`
/// ("\u00d710\u00b9\u00b9") is what the axis's name must add; empty otherwise.
struct ScaledTicks {
  std::vector<Tick> ticks;
  std::string factor;
};
ScaledTicks ScaledLinearTicks(double lo, double hi, int count);

/// [lo, hi] widened to the multiples of the step that LinearTicks would use.
void WidenToTicks(double& lo, double& hi, int count);

/// Ticks of a logarithmic axis over [lo, hi] (0 < lo < hi): labelled decades and minor
/// ticks at 2 to 9 of each; 2 and 5 labelled too when the axis spans few decades; plain
/// linear ticks when it spans too little for either.
std::vector<Tick> LogTicks(double lo, double hi);

}  // namespace pictures
