#include "cli/output_file.h"

#include <fcntl.h>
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

}  // namespace cli
