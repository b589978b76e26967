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
  bool CopiesBytes() const override { return true; }  // a file

 protected:
  void Deliver(std::string_view bytes) override;

 private:
  void Create();
  std::string name_;
  std::optional<OpenedFile> file_;
  std::optional<FdSink> sink_;
};

/// A regular file's device and inode, which every link to it shares.
struct FileIdentity {
  unsigned long long device = 0, inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// The identity of the regular file open on `fd`, or at `path`; nothing for anything
/// else (a terminal, a pipe, a file that does not exist).
std::optional<FileIdentity> RegularFileIdentity(int fd);
std::optional<FileIdentity> RegularFileIdentity(const std::string& path);

/// Throws RunFailure (usage) when the output, named `outputName` or else standard
/// output (`outputFd`), is the same regular file as the input open on `inputFd` or
/// named `inputName`: writing would empty it (-o F) or feed it its own output without
/// end (F >> F).
void RefuseOutputThatIsTheInput(const std::string& outputName, int outputFd,
                                const std::string& inputName, int inputFd);

}  // namespace cli
