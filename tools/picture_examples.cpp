// Writes docs/images/profile-example.png and sweep-example.png from the worked example
// (10, 5, 10 km; 200 and 150 m; 100 MHz), through the engine and the pictures.
//
//   picture_examples OUTPUT_DIRECTORY

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "app/calculator_state.h"
#include "engine/compute.h"
#include "pictures/picture_file.h"
#include "pictures/profile_drawing.h"
#include "pictures/sweep_drawing.h"

namespace {

constexpr double kSpeedOfLight = 299792458;

CalculatorState WorkedExample() {
  CalculatorState state;
  state.D1 = 10, state.D2 = 5, state.D3 = 10;
  state.H1 = 200, state.H2 = 150;
  state.F = 100;
  state.GT = 1, state.GR = 1, state.WATTS = 100;
  COMPUTE(state);
  return state;
}

double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

pictures::ProfileFigures ProfileOf(const CalculatorState& s) {
  pictures::ProfileFigures f;
  f.span1Km = s.L1, f.span2Km = s.L2, f.span3Km = s.L3;
  f.h1Metres = s.H1, f.h2Metres = s.H2;
  f.margin1Metres = s.H5, f.margin2Metres = s.H6;
  f.wavelengthMetres = kSpeedOfLight / (s.F * 1e6);
  f.slant1Km = s.D1, f.slant2Km = s.D2, f.slant3Km = s.D3;
  f.edge1 = {s.DB1, Degrees(s.PHI1)};
  f.edge2 = {s.DB2, Degrees(s.PHI2)};
  f.basicLossDb = s.DB3, f.totalLossDb = s.DB4, f.overallLossDb = s.DB5;
  f.methodName = "screen";
  f.frequencyMhz = s.F;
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
    CalculatorState state = WorkedExample();
    state.D3 = kFromKm * std::pow(kToKm / kFromKm, i / (kPoints - 1.0));
    COMPUTE(state);
    plot.x.push_back(state.D3);
    plot.curves[0].lossDb.push_back(state.DB4);
    const bool effective = state.H6 > 0;
    if (wasEffective && !effective) {
      plot.marks.push_back({state.D3, "2nd obstruction no longer effective"});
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
  const pictures::ProfileFigures profile = ProfileOf(WorkedExample());
  bool ok =
      Write(directory + "/profile-example.png", 1000, 620,
            [&](cairo_t* cr, double w, double h) { pictures::DrawProfile(cr, w, h, profile); });
  const pictures::SweepPlot sweep = D3Sweep();
  ok = Write(directory + "/sweep-example.png", 1000, 620,
             [&](cairo_t* cr, double w, double h) { pictures::DrawSweep(cr, w, h, sweep); }) &&
       ok;
  return ok ? 0 : 73;
}
