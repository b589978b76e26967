#include "cli/byte_streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/exit_status.h"

namespace cli {

std::size_t FdSource::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR)
      throw RunFailure(ExitStatus::kIoError, std::string("read error: ") + std::strerror(errno));
  }
}

bool FdSource::WouldWait() const {
  pollfd ready{fd_, POLLIN, 0};
  for (;;) {
    const int count = ::poll(&ready, 1, 0);
    if (count >= 0) return count == 0;
    if (errno != EINTR) return false;  // let the read itself say what is wrong
  }
}

std::size_t StringSource::Read(std::span<char> buffer) {
  const std::size_t count = std::min(buffer.size(), text_.size() - position_);
  std::copy_n(text_.data() + position_, count, buffer.data());
  position_ += count;
  return count;
}

FdSink::FdSink(int fd, OnFailure onFailure) : fd_(fd), onFailure_(onFailure) {
  struct stat status {};
  copiesBytes_ = ::fstat(fd_, &status) == 0 &&
                 (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

void FdSink::Deliver(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    } else if (errno == EINTR) {
      continue;
    } else if (onFailure_ == OnFailure::kDrop) {
      return;
    } else if (errno == EPIPE) {
      throw ClosedPipe{};
    } else {
      throw RunFailure(ExitStatus::kIoError, std::string("write error: ") + std::strerror(errno));
    }
  }
}

}  // namespace cli
