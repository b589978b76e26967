#include "analysis/terrain_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/input_names.h"

namespace analysis {

namespace {

Cell Number(double value) {
  return std::isfinite(value) ? Cell::Number(value) : Cell::Empty();
}

// A field of the figures: its name and how to take it.
struct FigureField {
  const char* name;
  Cell (*get)(const TerrainFigures&);
};

constexpr FigureField kProfileFields[] = {
    {"line_of_sight",
     [](const TerrainFigures& f) { return Cell::Boolean(f.deltaBullington.actual.lineOfSight); }},
    {"bullington_point_km",
     [](const TerrainFigures& f) {
       const auto& b = f.deltaBullington.actual;
       return b.lineOfSight ? Cell::Empty() : Number(b.pointKm);
     }},
    {"bullington_v", [](const TerrainFigures& f) { return Number(f.deltaBullington.actual.v); }},
    {"bullington_db",
     [](const TerrainFigures& f) { return Number(f.deltaBullington.actual.lossDb); }},
    {"smooth_bullington_db",
     [](const TerrainFigures& f) { return Number(f.deltaBullington.smoothBullingtonDb); }},
    {"spherical_earth_db",
     [](const TerrainFigures& f) { return Number(f.deltaBullington.sphericalEarthDb); }},
    {"modified_tx_height_m",
     [](const TerrainFigures& f) { return Number(f.deltaBullington.modified.txMetres); }},
    {"modified_rx_height_m",
     [](const TerrainFigures& f) { return Number(f.deltaBullington.modified.rxMetres); }},
};

// The four fields of an edge, after a prefix ("edge1").
constexpr const char* kEdgeFieldEnds[] = {"_km", "_ground_m", "_height_m", "_v"};

void AppendEdgeCells(std::vector<Cell>& cells, const terrain::ProfileEdge* edge) {
  if (!edge) {
    cells.insert(cells.end(), std::size(kEdgeFieldEnds), Cell::Empty());
    return;
  }
  for (double value : {edge->distanceKm, edge->groundMetres, edge->heightMetres, edge->v})
    cells.push_back(Number(value));
}

// The calculator's inputs but the frequency, which the record gives once, earlier.
bool InCalculatorFields(const InputName& input) {
  return input.field != InputField::Frequency;
}

constexpr const char* kMethodFieldNames[] = {"diffraction_db", "free_space_db", "total_loss_db",
                                             "overall_loss_db", "method"};

}  // namespace

std::vector<std::string> TerrainFieldNames(const TerrainOptions& options) {
  std::vector<std::string> names = {"path",        "points",      "distance_km",    "freq_mhz",
                                    "tx_height_m", "rx_height_m", "earth_radius_km"};
  for (const FigureField& field : kProfileFields) names.emplace_back(field.name);
  for (const char* edge : {"edge1", "edge2"})
    for (const char* end : kEdgeFieldEnds) names.push_back(std::string(edge) + end);
  for (const InputName& input : kInputNames)
    if (InCalculatorFields(input)) names.emplace_back(input.column);
  for (const TerrainMethod& method : options.methods)
    for (const char* field : kMethodFieldNames)
      names.push_back(field + (options.sideBySide ? method.ColumnSuffix() : std::string()));
  names.emplace_back("error");
  return names;
}

std::vector<Cell> TerrainCells(const TerrainOutcome& o, const TerrainOptions& options) {
  std::vector<Cell> cells;
  const terrain::TerrainPath& p = *o.path;
  cells.push_back(Cell::Text(o.name));
  cells.push_back(Cell::Number(static_cast<double>(o.points)));
  const bool read = o.figures.has_value();
  cells.push_back(read ? Number(o.figures->lengthKm) : Cell::Empty());
  for (double value : {p.frequencyMhz, p.txHeightMetres, p.rxHeightMetres, p.earthRadiusKm})
    cells.push_back(Number(value));
  for (const FigureField& field : kProfileFields)
    cells.push_back(read ? field.get(*o.figures) : Cell::Empty());
  AppendEdgeCells(cells, read ? &o.figures->edges.main : nullptr);
  AppendEdgeCells(cells, read && o.figures->edges.second ? &*o.figures->edges.second : nullptr);
  const bool twoEdges = read && o.figures->calculatorInputs.has_value();
  for (const InputName& input : kInputNames)
    if (InCalculatorFields(input))
      cells.push_back(twoEdges ? Number((*o.figures->calculatorInputs).*MemberOf(input.field))
                               : Cell::Empty());
  for (std::size_t i = 0; i < options.methods.size(); ++i) {
    if (!read) {
      cells.insert(cells.end(), std::size(kMethodFieldNames) - 1, Cell::Empty());
      cells.push_back(Cell::Text(options.methods[i].Name()));
      continue;
    }
    const TerrainMethodFigures& m = o.figures->methods[i];
    for (double value : {m.diffractionDb, m.freeSpaceDb, m.totalLossDb, m.overallLossDb})
      cells.push_back(Number(value));
    cells.push_back(Cell::Text(options.methods[i].Name()));
  }
  cells.push_back(Cell::Text(o.error));
  return cells;
}

}  // namespace analysis
