#include "cli/terrain_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

using analysis::TerrainFigures;
using analysis::TerrainMethodFigures;

namespace {

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string TerrainText(const analysis::TerrainOutcome& o) {
  std::string text = o.name + ": " + std::to_string(o.points) + " points";
  if (!o.figures) return text + "\n  error: " + o.error + "\n";
  const TerrainFigures& f = *o.figures;
  const terrain::BullingtonFigures& b = f.deltaBullington.actual;
  text += ", " + Fixed(f.lengthKm, 3) + " km, " + Fixed(o.path->frequencyMhz, 3) +
          " MHz, effective Earth radius " + Fixed(o.path->earthRadiusKm, 1) + " km\n";
  text += b.lineOfSight ? "  line of sight: no point rises above the line between the antennas\n"
                        : "  obstructed: the Bullington point at " + Fixed(b.pointKm, 3) +
                              " km, v = " + Fixed(b.v, 3) + "\n";
  const auto edgeLine = [](const char* which, const terrain::ProfileEdge& e) {
    return std::string("  ") + which + " edge at " + Fixed(e.distanceKm, 3) + " km, ground " +
           Fixed(e.groundMetres, 1) + " m, " + Fixed(e.heightMetres, 2) +
           " m above the line between the antennas, v = " + Fixed(e.v, 3) + "\n";
  };
  text += edgeLine("main", f.edges.main);
  text += f.edges.second ? edgeLine("second", *f.edges.second)
                         : "  no second edge: nothing else rises above its chord\n";
  const terrain::DeltaBullingtonFigures& d = f.deltaBullington;
  text += "  Bullington loss " + Fixed(b.lossDb, 3) + " dB, smooth-Earth Bullington " +
          Fixed(d.smoothBullingtonDb, 3) + " dB, spherical Earth " + Fixed(d.sphericalEarthDb, 3) +
          " dB\n";
  text += "  modified antenna heights " + Fixed(d.modified.txMetres, 2) + " m and " +
          Fixed(d.modified.rxMetres, 2) + " m\n";
  for (const TerrainMethodFigures& m : f.methods) {
    std::string name(m.method.Name());
    name.resize(std::max<std::size_t>(name.size(), 17), ' ');
    text += "  " + name + " diffraction " + Fixed(m.diffractionDb, 3) + " dB, free space " +
            Fixed(m.freeSpaceDb, 3) + " dB, total " + Fixed(m.totalLossDb, 3) + " dB, overall " +
            Fixed(m.overallLossDb, 3) + " dB\n";
  }
  if (!o.error.empty()) text += "  error: " + o.error + "\n";
  return text;
}

}  // namespace cli
