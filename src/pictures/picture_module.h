#pragma once

#include <string>

#include "modules/wire.h"
#include "pictures/picture_kind.h"
#include "pictures/profile_figures.h"
#include "pictures/sweep_plot.h"
#include "pictures/terrain_figures.h"

namespace pictures {

/// The pictures as a module (kalpore2-pictures.so, loaded with modules::Load): the one
/// way the command line draws, so that only a command that draws loads Cairo and the
/// libraries behind it. Each function takes the file's path (a std::string) and its
/// figures as wire bytes (modules/wire.h), draws once and writes the file as WritePicture
/// does, by the file's extension.
struct PictureModule {
  static constexpr int kVersion = 2;  ///< raised whenever this table or its figures change

  PictureStatus (*writeProfile)(modules::WireBytes path, double widthPt, double heightPt,
                                modules::WireBytes figures);
  PictureStatus (*writeSweep)(modules::WireBytes path, double widthPt, double heightPt,
                              modules::WireBytes plot);
  PictureStatus (*writeTerrain)(modules::WireBytes path, double widthPt, double heightPt,
                                modules::WireBytes picture);
};

// The figures' members as they cross, in order.
template <typename Io>
void Wire(Io& io, ProfileFigures& f) {
  io(f.span1Km);
  io(f.span2Km);
  io(f.span3Km);
  io(f.h1Metres);
  io(f.h2Metres);
  io(f.margin1Metres);
  io(f.margin2Metres);
  io(f.wavelengthMetres);
  io(f.kFactor);
  io(f.slant1Km);
  io(f.slant2Km);
  io(f.slant3Km);
  io(f.edge1);
  io(f.edge2);
  io(f.basicLossDb);
  io(f.totalLossDb);
  io(f.overallLossDb);
  io(f.methodName);
  io(f.frequencyMhz);
}
template <typename Io>
void Wire(Io& io, SweepCurve& c) {
  io(c.name);
  io(c.lossDb);
}
template <typename Io>
void Wire(Io& io, SweepMark& m) {
  io(m.x);
  io(m.label);
}
template <typename Io>
void Wire(Io& io, SweepPlot& p) {
  io(p.quantityName);
  io(p.unit);
  io(p.x);
  io(p.logX);
  io(p.curves);
  io(p.marks);
  io(p.lossName);
  io(p.title);
  io(p.subtitle);
}
template <typename Io>
void Wire(Io& io, TerrainMark& m) {
  io(m.km);
  io(m.raisedMetres);
  io(m.label);
}
template <typename Io>
void Wire(Io& io, TerrainPicture& p) {
  io(p.distanceKm);
  io(p.groundMetres);
  io(p.txTopMetres);
  io(p.rxTopMetres);
  io(p.kFactor);
  io(p.wavelengthMetres);
  io(p.lineOfSight);
  io(p.bullingtonKm);
  io(p.bullingtonMetres);
  io(p.edges);
  io(p.title);
  io(p.legend);
}

/// The name of the module for modules::Load.
inline constexpr const char* kPictureModuleName = "pictures";

}  // namespace pictures
