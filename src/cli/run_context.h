#pragma once

#include <functional>
#include <string>

#include "cli/byte_streams.h"

namespace cli {

/// The standard streams of a run. The program passes its own; the tests pass strings.
struct Io {
  ByteSource& input;
  ByteSink& output;
  ByteSink& messages;               ///< standard error
  int inputFd = -1;                 ///< standard input's descriptor, or -1 when it has none
  bool messagesOnTerminal = false;  ///< standard error is a terminal
  int outputFd = -1;                ///< standard output's descriptor, or -1 when it has none
  /// Opens the interactive calculator as if `typedAhead` had been typed at it and returns
  /// its exit status; none where no calculator can be opened (the tests, unless they
  /// give one).
  std::function<int(const std::string& typedAhead)> openCalculator;
};

}  // namespace cli
