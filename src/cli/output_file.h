#pragma once

#include <string>

namespace cli {

/// A descriptor that a run opened, closed when it ends.
class OpenedFile {
 public:
  explicit OpenedFile(int fd) : fd_(fd) {}
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  int Fd() const { return fd_; }
  /// Closes it, reporting a failure (a file system that writes late) as a write error.
  void Close(const std::string& name);

 private:
  int fd_;
};

/// Creates (or empties) the file `name` for writing. Throws RunFailure (cannot create)
/// naming it when it cannot be.
int CreateOutputFile(const std::string& name);

}  // namespace cli
