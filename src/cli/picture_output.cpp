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

// The figures cross as bytes (modules/wire.h); errno is taken as the module leaves it.
template <typename Figures, typename Write>
void WriteThrough(Write write, const std::string& path, const Figures& figures) {
  const modules::WireWriter pathBytes = modules::Written(path);
  const modules::WireWriter figureBytes = modules::Written(figures);
  errno = 0;
  const pictures::PictureStatus status =
      write(pathBytes.Bytes(), kPictureWidthPt, kPictureHeightPt, figureBytes.Bytes());
  Check(status, errno, path);
}

}  // namespace

void RequirePictureKind(const std::string& path, const std::string& option) {
  if (!pictures::KindOfPath(path))
    throw RunFailure(ExitStatus::kUsage,
                     option + ": \"" + path + "\" does not end in .svg, .png or .pdf");
}

void WriteProfilePicture(const std::string& path, const pictures::ProfileFigures& figures) {
  WriteThrough(Pictures().writeProfile, path, figures);
}

void WriteSweepPicture(const std::string& path, const pictures::SweepPlot& plot) {
  WriteThrough(Pictures().writeSweep, path, plot);
}

void WriteTerrainPicture(const std::string& path, const pictures::TerrainPicture& picture) {
  WriteThrough(Pictures().writeTerrain, path, picture);
}

}  // namespace cli
