#pragma once

#include <string>

#include "pictures/picture_kind.h"
#include "pictures/profile_figures.h"
#include "pictures/sweep_plot.h"
#include "pictures/terrain_figures.h"

namespace pictures {

/// The pictures as a module (kalpore2-pictures.so, loaded with modules::Load): the one
/// way the command line draws, so that only a command that draws loads Cairo and the
/// libraries behind it. Plain figures in; each function draws once and writes the file
/// as WritePicture does, by the file's extension.
struct PictureModule {
  static constexpr int kVersion = 1;  ///< raised whenever this table or its figures change

  PictureStatus (*writeProfile)(const std::string& path, double widthPt, double heightPt,
                                const ProfileFigures& figures);
  PictureStatus (*writeSweep)(const std::string& path, double widthPt, double heightPt,
                              const SweepPlot& plot);
  PictureStatus (*writeTerrain)(const std::string& path, double widthPt, double heightPt,
                                const TerrainPicture& picture);
};

/// The name of the module for modules::Load.
inline constexpr const char* kPictureModuleName = "pictures";

}  // namespace pictures
