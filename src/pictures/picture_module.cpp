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

// The figures read back from their bytes, drawn by `draw`, and written to the path. No
// exception leaves the module: running out of memory on the way fails the write.
template <typename Figures, typename Draw>
PictureStatus WriteFrom(modules::WireBytes pathBytes, double widthPt, double heightPt,
                        modules::WireBytes figureBytes, Draw draw) noexcept {
  try {
    std::string path;
    Figures figures;
    if (!modules::ReadBack(pathBytes, path) || !modules::ReadBack(figureBytes, figures))
      return PictureStatus::kWriteFailed;
    return WritePicture(path, widthPt, heightPt, [&](cairo_t* cr, double width, double height) {
      draw(cr, width, height, figures);
    });
  } catch (...) {
    return PictureStatus::kWriteFailed;
  }
}

PictureStatus WriteProfile(modules::WireBytes path, double widthPt, double heightPt,
                           modules::WireBytes figures) {
  return WriteFrom<ProfileFigures>(path, widthPt, heightPt, figures, DrawProfile);
}

PictureStatus WriteSweep(modules::WireBytes path, double widthPt, double heightPt,
                         modules::WireBytes plot) {
  return WriteFrom<SweepPlot>(path, widthPt, heightPt, plot, DrawSweep);
}

PictureStatus WriteTerrain(modules::WireBytes path, double widthPt, double heightPt,
                           modules::WireBytes picture) {
  return WriteFrom<TerrainPicture>(path, widthPt, heightPt, picture, DrawTerrain);
}

constexpr PictureModule kPictures{WriteProfile, WriteSweep, WriteTerrain};

}  // namespace
}  // namespace pictures

KALPORE2_MODULE_ENTRY(pictures::PictureModule, pictures::kPictures)
