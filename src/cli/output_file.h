#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/byte_streams.h"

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

/// An output file that is created (or emptied) only when its first bytes go out, or at
/// Close: a run that fails before writing anything leaves an existing file as it was.
class LateOutputFile : public ByteSink {
 public:
  explicit LateOutputFile(std::string name) : name_(std::move(name)) {}
  /// Sends what is held, creating the file if nothing has, and closes it.
  void Close();

 protected:
  void Deliver(std::string_view bytes) override;

 private:
  void Create();
  std::string name_;
  std::optional<OpenedFile> file_;
  std::optional<FdSink> sink_;
};

/// Whether the descriptors `a` and `b` are one regular file (the same device and inode,
/// through any link), as `batch F >> F` makes standard output the input.
bool SameRegularFile(int a, int b);

}  // namespace cli
