#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "pictures/picture_kind.h"

namespace pictures {

/// Draws on a surface of widthPt x heightPt points, from the origin.
using DrawFunction = std::function<void(cairo_t* cr, double widthPt, double heightPt)>;

/// Draws once and writes the picture to `path`, as SVG, PNG (one pixel a point) or PDF by
/// the file's extension. Checks the surface, the context and every write; never throws
/// for a Cairo or file error.
PictureStatus WritePicture(const std::string& path, double widthPt, double heightPt,
                           const DrawFunction& draw);

}  // namespace pictures
