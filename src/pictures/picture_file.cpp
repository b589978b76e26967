#include "pictures/picture_file.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace pictures {
namespace {

// Cairo's image surfaces stop at 32767 pixels a side.
constexpr double kLargestSide = 32767;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct SurfaceDestroyer {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

/// Cairo's write callback: every byte to the file, or an error that Cairo keeps.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS
                                                      : CAIRO_STATUS_WRITE_ERROR;
}

Surface CreateSurface(PictureKind kind, std::FILE* file, double widthPt, double heightPt) {
  switch (kind) {
    case PictureKind::kSvg:
      return Surface(cairo_svg_surface_create_for_stream(WriteToFile, file, widthPt, heightPt));
    case PictureKind::kPdf:
      return Surface(cairo_pdf_surface_create_for_stream(WriteToFile, file, widthPt, heightPt));
    case PictureKind::kPng:
      break;
  }
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                            static_cast<int>(std::ceil(widthPt)),
                                            static_cast<int>(std::ceil(heightPt))));
}

/// Draws, then finishes the surface: for SVG and PDF that writes the file, for PNG the
/// pixels are then encoded by Cairo's PNG writer.
bool DrawAndFinish(PictureKind kind, cairo_surface_t* surface, std::FILE* file, double widthPt,
                   double heightPt, const DrawFunction& draw) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_t* cr = cairo_create(surface);
  draw(cr, widthPt, heightPt);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!drawn) return false;
  if (kind == PictureKind::kPng) {
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png_stream(surface, WriteToFile, file) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_finish(surface);
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

PictureStatus WritePicture(const std::string& path, double widthPt, double heightPt,
                           const DrawFunction& draw) {
  const std::optional<PictureKind> kind = KindOfPath(path);
  if (!kind) return PictureStatus::kUnknownKind;
  if (!(widthPt >= 1 && widthPt <= kLargestSide && heightPt >= 1 && heightPt <= kLargestSide)) {
    return PictureStatus::kBadSize;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return PictureStatus::kCannotCreate;
  bool written;
  {
    Surface surface = CreateSurface(*kind, file.get(), widthPt, heightPt);
    written = DrawAndFinish(*kind, surface.get(), file.get(), widthPt, heightPt, draw);
  }
  // fclose flushes the last buffer, so a full disk shows here at the latest.
  written = std::fclose(file.release()) == 0 && written;
  if (!written) {
    // Only a file of our own making goes: never a device or a link's target.
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() ==
        std::filesystem::file_type::regular) {
      std::filesystem::remove(path, error);
    }
    return PictureStatus::kWriteFailed;
  }
  return PictureStatus::kWritten;
}

}  // namespace pictures
