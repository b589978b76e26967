#pragma once

#include <sysexits.h>

#include <stdexcept>
#include <string>

// How a run of the command line ends, in the sysexits convention that scripts test for.
namespace cli {

enum class ExitStatus : int {
  kOk = EX_OK,                   ///< every path was answered
  kUsage = EX_USAGE,             ///< unknown option, bad option value, unusable header
  kBadData = EX_DATAERR,         ///< at least one row was bad (after every row was answered)
  kNoInput = EX_NOINPUT,         ///< the input cannot be opened
  kCannotCreate = EX_CANTCREAT,  ///< the output cannot be created
  kIoError = EX_IOERR,           ///< a read or write failed
  kUnavailable =
      EX_UNAVAILABLE,  ///< a module of the program (the pictures, elevation data) cannot be loaded
};

constexpr int ToInt(ExitStatus status) {
  return static_cast<int>(status);
}

/// A failure that ends the run with one line on standard error and the given status.
/// The message is the line without the program's name.
class RunFailure : public std::runtime_error {
 public:
  RunFailure(ExitStatus status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  ExitStatus Status() const { return status_; }

 private:
  ExitStatus status_;
};

/// Standard output's reader has gone away: the run ends at once, without a message.
struct ClosedPipe {};

}  // namespace cli
