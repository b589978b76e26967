#include "cli/picture_output.h"

#include "cli/exit_status.h"

namespace cli {

void RequirePictureKind(const std::string& path, const std::string& option) {
  if (!pictures::KindOfPath(path))
    throw RunFailure(ExitStatus::kUsage,
                     option + ": \"" + path + "\" does not end in .svg, .png or .pdf");
}

void WritePictureFile(const std::string& path, const pictures::DrawFunction& draw) {
  switch (pictures::WritePicture(path, kPictureWidthPt, kPictureHeightPt, draw)) {
    case pictures::PictureStatus::kWritten:
      return;
    case pictures::PictureStatus::kUnknownKind:
    case pictures::PictureStatus::kBadSize:
      throw RunFailure(ExitStatus::kUsage, "cannot draw " + path);
    case pictures::PictureStatus::kCannotCreate:
      throw RunFailure(ExitStatus::kCannotCreate, "cannot create " + path);
    case pictures::PictureStatus::kWriteFailed:
      throw RunFailure(ExitStatus::kIoError, "cannot write " + path);
  }
}

}  // namespace cli
