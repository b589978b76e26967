#pragma once

#include <string>

#include "pictures/picture_file.h"

namespace cli {

/// The size of every picture the command line draws, in points (a pixel a point in PNG).
inline constexpr double kPictureWidthPt = 1000;
inline constexpr double kPictureHeightPt = 620;

/// Throws RunFailure (usage) when `path` names no kind of picture by its extension.
void RequirePictureKind(const std::string& path, const std::string& option);

/// Draws and writes the picture to `path`. Throws RunFailure: cannot create (73) when
/// the file cannot be opened, a write error (74) when writing it failed.
void WritePictureFile(const std::string& path, const pictures::DrawFunction& draw);

}  // namespace cli
