#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

namespace pictures {

enum class PictureKind { kSvg, kPng, kPdf };

/// The kind a file name asks for by its extension (.svg, .png, .pdf, any case).
std::optional<PictureKind> KindOfPath(const std::string& path);

enum class PictureStatus {
  kWritten,
  kUnknownKind,   ///< the extension is none of .svg, .png, .pdf: nothing is created
  kBadSize,       ///< width or height not between 1 and 32767 points: nothing is created
  kCannotCreate,  ///< the file cannot be opened for writing
  kWriteFailed,   ///< writing or closing the file failed part way; a partly written
                  ///< regular file is removed
};

/// Draws on a surface of widthPt x heightPt points, from the origin.
using DrawFunction = std::function<void(cairo_t* cr, double widthPt, double heightPt)>;

/// Draws once and writes the picture to `path`, as SVG, PNG (one pixel a point) or PDF by
/// the file's extension. Checks the surface, the context and every write; never throws
/// for a Cairo or file error.
PictureStatus WritePicture(const std::string& path, double widthPt, double heightPt,
                           const DrawFunction& draw);

}  // namespace pictures
