// The picture module: the profile, the sweep and the terrain profile drawn through Cairo, behind
// the plain table of picture_module.h.
#include "pictures/picture_module.h"

#include "modules/module_entry.h"
#include "pictures/picture_file.h"
#include "pictures/profile_drawing.h"
#include "pictures/sweep_drawing.h"
#include "pictures/terrain_drawing.h"

namespace pictures {
namespace {

PictureStatus WriteProfile(const std::string& path, double widthPt, double heightPt,
                           const ProfileFigures& figures) {
  return WritePicture(path, widthPt, heightPt, [&](cairo_t* cr, double width, double height) {
    DrawProfile(cr, width, height, figures);
  });
}

PictureStatus WriteSweep(const std::string& path, double widthPt, double heightPt,
                         const SweepPlot& plot) {
  return WritePicture(path, widthPt, heightPt, [&](cairo_t* cr, double width, double height) {
    DrawSweep(cr, width, height, plot);
  });
}

PictureStatus WriteTerrain(const std::string& path, double widthPt, double heightPt,
                           const TerrainPicture& picture) {
  return WritePicture(path, widthPt, heightPt, [&](cairo_t* cr, double width, double height) {
    DrawTerrain(cr, width, height, picture);
  });
}

constexpr PictureModule kPictures{WriteProfile, WriteSweep, WriteTerrain};

}  // namespace
}  // namespace pictures

KALPORE2_MODULE_ENTRY(pictures::PictureModule, pictures::kPictures)
