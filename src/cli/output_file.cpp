#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"

namespace cli {

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OpenedFile::Close(const std::string& name) {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0)
    throw RunFailure(ExitStatus::kIoError, "cannot write " + name + ": " + std::strerror(errno));
}

int CreateOutputFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    throw RunFailure(ExitStatus::kCannotCreate,
                     "cannot create " + name + ": " + std::strerror(errno));
  return fd;
}

void LateOutputFile::Create() {
  file_.emplace(CreateOutputFile(name_));
  sink_.emplace(file_->Fd());
}

void LateOutputFile::Deliver(std::string_view bytes) {
  if (!file_) Create();
  sink_->WriteBlock(bytes);  // through, without a copy, but for a few bytes
  sink_->Flush();
}

void LateOutputFile::Close() {
  Flush();
  if (!file_) Create();
  file_->Close(name_);
}

namespace {

std::optional<FileIdentity> IdentityOf(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<unsigned long long>(status.st_dev),
                      static_cast<unsigned long long>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> RegularFileIdentity(int fd) {
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

void RefuseOutputThatIsTheInput(const std::string& outputName, int outputFd,
                                const std::string& inputName, int inputFd) {
  const std::optional<FileIdentity> output =
      outputName.empty() ? RegularFileIdentity(outputFd) : RegularFileIdentity(outputName);
  const std::optional<FileIdentity> input =
      inputFd >= 0 ? RegularFileIdentity(inputFd) : RegularFileIdentity(inputName);
  if (!output || output != input) return;
  throw RunFailure(ExitStatus::kUsage, outputName.empty()
                                           ? "standard output is the input " + inputName
                                           : "the output " + outputName + " is the input");
}

}  // namespace cli
