#pragma once

#include <optional>
#include <string>

#include "analysis/path_analysis.h"

namespace cli {

/// The path as a person reads it: the parameter panel's rows with the inputs after
/// correction, one sentence per corrected input, then the results panel's rows in its
/// own words, decimals and ranged units, ending with the effectiveness line and the
/// two margins. Rows are the screen's rows without their trailing blanks; a value
/// wider than its field is kept a blank apart from the text beside it. With --method
/// or --k there follow the bulge (with `kFactor`), each top's Fresnel clearance, and each
/// method's losses in the results panel's words, to three decimals.
std::string TextReport(const analysis::PathAnalysis& path, std::optional<double> kFactor = {});

}  // namespace cli
