// Writes docs/images/profile-example.png and sweep-example.png from the worked example
// (10, 5, 10 km; 200 and 150 m; 100 MHz), through the engine and the pictures.
//
//   picture_examples OUTPUT_DIRECTORY

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/compute.h"
#include "pictures/picture_file.h"
#include "pictures/profile_drawing.h"
#include "pictures/sweep_drawing.h"

namespace {

constexpr double kSpeedOfLight = 299792458;

constexpr PathInputs kWorkedExample{10, 5, 10, 200, 150, 100, 1, 1, 100};

pictures::ProfileFigures ProfileOf(const PathInputs& in, const PathResults& r) {
  pictures::ProfileFigures f;
  f.span1Km = r.span1Km, f.span2Km = r.span2Km, f.span3Km = r.span3Km;
  f.h1Metres = in.h1Metres, f.h2Metres = in.h2Metres;
  f.margin1Metres = r.margin1Metres, f.margin2Metres = r.margin2Metres;
  f.wavelengthMetres = kSpeedOfLight / (in.frequencyMhz * 1e6);
  f.slant1Km = in.d1Km, f.slant2Km = in.d2Km, f.slant3Km = in.d3Km;
  f.edge1 = {r.diffraction1Db, r.bendingAngle1Degrees};
  f.edge2 = {r.diffraction2Db, r.bendingAngle2Degrees};
  f.basicLossDb = r.basicLossDb, f.totalLossDb = r.totalLossDb, f.overallLossDb = r.overallLossDb;
  f.methodName = "screen";
  f.frequencyMhz = in.frequencyMhz;
  return f;
}

/// The total loss as D3 grows from 2 to 60 km, spaced evenly on a log scale, with a mark
/// where the 2nd obstruction sinks below the line from the 1st top to the receiver.
pictures::SweepPlot D3Sweep() {
  pictures::SweepPlot plot;
  plot.quantityName = "D3";
  plot.unit = "km";
  plot.logX = true;
  plot.subtitle = "D1 10 km, D2 5 km, heights 200 and 150 m, 100 MHz";
  plot.curves.push_back({"screen", {}});
  constexpr int kPoints = 200;
  constexpr double kFromKm = 2, kToKm = 60;
  bool wasEffective = true;
  for (int i = 0; i < kPoints; ++i) {
    PathInputs in = kWorkedExample;
    in.d3Km = kFromKm * std::pow(kToKm / kFromKm, i / (kPoints - 1.0));
    const PathResults r = Compute(in);
    plot.x.push_back(in.d3Km);
    plot.curves[0].lossDb.push_back(r.totalLossDb);
    const bool effective = r.SecondEffective();
    if (wasEffective && !effective) {
      plot.marks.push_back({in.d3Km, "2nd obstruction no longer effective"});
    }
    wasEffective = effective;
  }
  return plot;
}

bool Write(const std::string& path, double width, double height,
           const pictures::DrawFunction& draw) {
  if (pictures::WritePicture(path, width, height, draw) == pictures::PictureStatus::kWritten) {
    return true;
  }
  std::fprintf(stderr, "picture_examples: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_examples OUTPUT_DIRECTORY\n");
    return 64;
  }
  const std::string directory = argv[1];
  const pictures::ProfileFigures profile = ProfileOf(kWorkedExample, Compute(kWorkedExample));
  bool ok =
      Write(directory + "/profile-example.png", 1000, 620,
            [&](cairo_t* cr, double w, double h) { pictures::DrawProfile(cr, w, h, profile); });
  const pictures::SweepPlot sweep = D3Sweep();
  ok = Write(directory + "/sweep-example.png", 1000, 620,
             [&](cairo_t* cr, double w, double h) { pictures::DrawSweep(cr, w, h, sweep); }) &&
       ok;
  return ok ? 0 : 73;
}
