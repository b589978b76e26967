#pragma once

#include "app/calculator_state.h"

namespace engine {

/// ln|V1| and ln|V2|. A diffraction parameter whose size exceeds the double range is stored
/// as an infinity; its loss is then taken from this logarithm. Unused otherwise.
struct ParameterMagnitudes {
  double lnV1 = 0;
  double lnV2 = 0;
};

/// The first half of COMPUTE: the wavelength, the flat-Earth geometry of the path, the
/// protrusion and bending angle of each obstruction and the two diffraction parameters.
ParameterMagnitudes ComputePathGeometry(CalculatorState& state);

}  // namespace engine
