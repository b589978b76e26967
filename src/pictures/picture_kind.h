#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

// What kinds of picture file there are and how writing one can end: plain words, for
// the command line, which draws only through the picture module.
namespace pictures {

enum class PictureKind { kSvg, kPng, kPdf };

/// The kind a file name asks for by its extension (.svg, .png, .pdf, any case).
inline std::optional<PictureKind> KindOfPath(const std::string& path) {
  const auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "svg") return PictureKind::kSvg;
  if (extension == "png") return PictureKind::kPng;
  if (extension == "pdf") return PictureKind::kPdf;
  return std::nullopt;
}

enum class PictureStatus {
  kWritten,
  kUnknownKind,   ///< the extension is none of .svg, .png, .pdf: nothing is created
  kBadSize,       ///< width or height not between 1 and 32767 points: nothing is created
  kCannotCreate,  ///< the file cannot be opened for writing; errno says why
  kWriteFailed,   ///< writing or closing the file failed part way; a partly written
                  ///< regular file is removed
};

}  // namespace pictures
