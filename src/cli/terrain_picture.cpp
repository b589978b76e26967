#include "cli/terrain_picture.h"

#include <cmath>
#include <cstdio>

#include "methods/path_helpers.h"

namespace cli {

namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A path's length as a planner reads it: km to the 10 m, or metres for a path under a
// kilometre, which would otherwise read "0.00 km".
std::string LengthText(double km) {
  if (km >= 1) return Fixed(km, 2) + " km";
  return Fixed(km * 1000, km >= 0.001 ? 1 : 4) + " m";
}

double KFactorOf(const terrain::TerrainPath& path) {
  return path.earthRadiusKm / methods::kEarthRadiusKm;
}

pictures::TerrainMark MarkOf(const char* which, const terrain::ProfileEdge& edge) {
  return {edge.distanceKm, edge.raisedMetres, std::string(which) + ", v = " + Fixed(edge.v, 2)};
}

}  // namespace

pictures::TerrainPicture TerrainPictureOf(const std::string& name, const terrain::TerrainPath& path,
                                          const analysis::TerrainFigures& f) {
  pictures::TerrainPicture p;
  p.distanceKm = path.profile.distanceKm;
  p.groundMetres = path.profile.heightMetres;
  p.txTopMetres = path.profile.heightMetres.front() + path.txHeightMetres;
  p.rxTopMetres = path.profile.heightMetres.back() + path.rxHeightMetres;
  p.kFactor = KFactorOf(path);
  p.wavelengthMetres = methods::WavelengthMetres(path.frequencyMhz);
  const terrain::BullingtonFigures& b = f.deltaBullington.actual;
  p.lineOfSight = b.lineOfSight;
  p.bullingtonKm = b.pointKm;
  p.bullingtonMetres = b.pointMetres;
  p.edges.push_back(MarkOf("main edge", f.edges.main));
  if (f.edges.second) p.edges.push_back(MarkOf("second edge", *f.edges.second));
  p.title = name + ": " + LengthText(f.lengthKm) + " at " + Fixed(path.frequencyMhz, 1) +
            " MHz, effective Earth radius " + Fixed(path.earthRadiusKm, 0) +
            " km (k = " + Fixed(KFactorOf(path), 3) + ")";
  p.legend.push_back("Bullington " + Fixed(b.lossDb, 2) + " dB, smooth-Earth Bullington " +
                     Fixed(f.deltaBullington.smoothBullingtonDb, 2) + " dB, spherical Earth " +
                     Fixed(f.deltaBullington.sphericalEarthDb, 2) + " dB");
  for (const analysis::TerrainMethodFigures& m : f.methods)
    p.legend.push_back(std::string(m.method.Name()) + ": diffraction " +
                       (std::isfinite(m.diffractionDb) ? Fixed(m.diffractionDb, 2) : "-") +
                       " dB, total " +
                       (std::isfinite(m.totalLossDb) ? Fixed(m.totalLossDb, 2) : "-") + " dB");
  return p;
}

}  // namespace cli
