#pragma once

// The engine as a library: everything a program needs to compute paths as the
// calculator and the command line do.
//   analysis::AnalysePath        every figure of a path, as `kalpore2 compute` gives it
//   analysis::BatchLayout ...    the record's fields by name, as the command line names them
//   PathInputs, bounds::Bound    the nine inputs and the calculator's corrections
//   Compute                      the screen's results of a bounded path
//   methods::EstimateDiffraction the diffraction methods beside the screen's
//   methods::EarthBulgeMetres ... the path helpers (bulge, Fresnel zone, free space)
//   terrain::...                 the methods over a whole terrain profile
//   numeric::...                 the physical constants and the shared numeric helpers

#include "kalpore2/analysis/input_names.h"
#include "kalpore2/analysis/method_choice.h"
#include "kalpore2/analysis/path_analysis.h"
#include "kalpore2/analysis/record_layout.h"
#include "kalpore2/engine/compute.h"
#include "kalpore2/methods/diffraction.h"
#include "kalpore2/methods/method.h"
#include "kalpore2/methods/path_helpers.h"
#include "kalpore2/model/input_bounds.h"
#include "kalpore2/model/path_inputs.h"
#include "kalpore2/model/path_results.h"
#include "kalpore2/numeric/constants.h"
#include "kalpore2/numeric/math.h"
#include "kalpore2/terrain/profile.h"
#include "kalpore2/version.h"
