#include "cli/progress_line.h"

namespace cli {

namespace {
constexpr std::chrono::milliseconds kRedrawInterval{100};
}

ProgressLine::ProgressLine(ByteSink& terminal, std::uint64_t fileBytes, Clock clock)
    : terminal_(terminal), fileBytes_(fileBytes), clock_(std::move(clock)) {
  start_ = lastDrawn_ = clock_();
}

void ProgressLine::Update(std::uint64_t rows, std::uint64_t bytesRead) {
  const auto now = clock_();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const auto rate = static_cast<std::uint64_t>(static_cast<double>(rows) / seconds);
  const std::uint64_t percent = fileBytes_ == 0 ? 100 : bytesRead * 100 / fileBytes_;
  std::string text = "kalpore2: " + std::to_string(rows) + " rows, " + std::to_string(rate) +
                     " rows/s, " + std::to_string(percent > 100 ? 100 : percent) + "%";
  // A shorter line than the last is padded, so that nothing of the last stays.
  const std::size_t length = text.size();
  if (length < shownLength_) text.append(shownLength_ - length, ' ');
  terminal_.Write('\r');
  terminal_.Write(text);
  terminal_.Flush();
  shownLength_ = length;
}

void ProgressLine::Clear() {
  if (shownLength_ == 0) return;
  terminal_.Write('\r');
  terminal_.Write(std::string(shownLength_, ' '));
  terminal_.Write('\r');
  terminal_.Flush();
  shownLength_ = 0;
}

}  // namespace cli
