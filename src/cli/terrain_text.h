#pragma once

#include <string>

#include "analysis/terrain_record.h"

namespace cli {

/// A terrain profile's outcome as a person reads it: the verdict, the edges, the losses,
/// one line per method.
std::string TerrainText(const analysis::TerrainOutcome& outcome);

}  // namespace cli
