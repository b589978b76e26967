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
  sink_->Write(bytes);
  sink_->Flush();
}

void LateOutputFile::Close() {
  Flush();
  if (!file_) Create();
  file_->Close(name_);
}

bool SameRegularFile(int a, int b) {
  struct stat first {
  }, second{};
  return a >= 0 && b >= 0 && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 &&
         S_ISREG(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace cli
