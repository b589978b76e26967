#pragma once

#include "model/path_inputs.h"
#include "model/path_results.h"

/// Derives every result from a bounded path (see bounds::Bound): the wavelength, the
/// flat-Earth geometry, the margin and bending angle of each top, the diffraction
/// parameters and losses, the free-space, total and overall losses, the field strength,
/// the matched-receiver power and the 50-ohm input voltage. A pure function: the same
/// inputs always give the same bits.
PathResults Compute(const PathInputs& inputs);
