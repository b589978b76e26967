#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/record_layout.h"
#include "analysis/terrain_analysis.h"

// The record of one terrain profile: its fields in the order every face gives them, and
// their cells.
namespace analysis {

/// One profile's outcome: what was read, and the figures or why there are none.
struct TerrainOutcome {
  std::string name;
  std::size_t points = 0;
  const terrain::TerrainPath* path = nullptr;  ///< the options' values; its profile as read
  std::optional<TerrainFigures> figures;       ///< none for a profile with a fault
  std::string error;
};

/// The names of the fields, `path` to `error`, the method fields suffixed under --method all.
std::vector<std::string> TerrainFieldNames(const TerrainOptions& options);

/// The cells of one outcome, in the order of TerrainFieldNames.
std::vector<Cell> TerrainCells(const TerrainOutcome& outcome, const TerrainOptions& options);

}  // namespace analysis
