#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "cli/byte_streams.h"

namespace cli {

/// One line on a terminal saying how far a batch has gone: rows done, rows per second
/// and the percentage of the input file read, redrawn in place at most ten times a
/// second and cleared at the end.
class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  ProgressLine(
      ByteSink& terminal, std::uint64_t fileBytes,
      Clock clock = [] { return std::chrono::steady_clock::now(); });

  /// Redraws the line when a tenth of a second has passed since it was last drawn.
  void Update(std::uint64_t rows, std::uint64_t bytesRead);

  /// Removes the line, if it is shown; the next Update draws it again.
  void Clear();

 private:
  ByteSink& terminal_;
  std::uint64_t fileBytes_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_, lastDrawn_;
  std::size_t shownLength_ = 0;
};

}  // namespace cli
