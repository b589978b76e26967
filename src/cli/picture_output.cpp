#include "cli/picture_output.h"

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"
#include "modules/module_loader.h"
#include "pictures/picture_module.h"

namespace cli {

namespace {

const pictures::PictureModule& Pictures() {
  try {
    return modules::Load<pictures::PictureModule>(pictures::kPictureModuleName);
  } catch (const modules::ModuleUnavailable& failure) {
    throw RunFailure(ExitStatus::kUnavailable, std::string("cannot draw: ") + failure.what());
  }
}

// `error` is errno as the module left it, which names the cause of kCannotCreate.
void Check(pictures::PictureStatus status, int error, const std::string& path) {
  switch (status) {
    case pictures::PictureStatus::kWritten:
      return;
    case pictures::PictureStatus::kUnknownKind:
    case pictures::PictureStatus::kBadSize:
      throw RunFailure(ExitStatus::kUsage, "cannot draw " + path);
    case pictures::PictureStatus::kCannotCreate:
      throw RunFailure(ExitStatus::kCannotCreate,
                       "cannot create " + path + ": " + std::strerror(error));
    case pictures::PictureStatus::kWriteFailed:
      throw RunFailure(ExitStatus::kIoError, "cannot write " + path);
  }
}

}  // namespace

void RequirePictureKind(const std::string& path, const std::string& option) {
  if (!pictures::KindOfPath(path))
    throw RunFailure(ExitStatus::kUsage,
                     option + ": \"" + path + "\" does not end in .svg, .png or .pdf");
}

void WriteProfilePicture(const std::string& path, const pictures::ProfileFigures& figures) {
  const pictures::PictureModule& module = Pictures();
  errno = 0;
  const pictures::PictureStatus status =
      module.writeProfile(path, kPictureWidthPt, kPictureHeightPt, figures);
  Check(status, errno, path);
}

void WriteSweepPicture(const std::string& path, const pictures::SweepPlot& plot) {
  const pictures::PictureModule& module = Pictures();
  errno = 0;
  const pictures::PictureStatus status =
      module.writeSweep(path, kPictureWidthPt, kPictureHeightPt, plot);
  Check(status, errno, path);
}

void WriteTerrainPicture(const std::string& path, const pictures::TerrainPicture& picture) {
  const pictures::PictureModule& module = Pictures();
  errno = 0;
  const pictures::PictureStatus status =
      module.writeTerrain(path, kPictureWidthPt, kPictureHeightPt, picture);
  Check(status, errno, path);
}

}  // namespace cli
