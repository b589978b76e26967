// Feeds arbitrary bytes to the number reader, as lines typed at a prompt and as runs
// handed straight to text::ParseNumber, and holds every answer against an independent oracle
// of the number grammar.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "panels/number_reader.h"
#include "text/number_grammar.h"

namespace {

struct BytesEnded {};

// Plays the bytes as character keys, each '\n' as Enter.
class ByteKeyboard : public Keyboard {
 public:
  explicit ByteKeyboard(std::span<const std::uint8_t> data) : data_(data) {}
  KeyEvent NextKey(const ScreenModel&) override {
    if (position_ == data_.size()) throw BytesEnded{};
    const char c = static_cast<char>(data_[position_++]);
    return KeyEvent::Char(c == '\n' ? 13 : c);
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

[[noreturn]] void Fail(const char* what, std::string_view run) {
  std::fprintf(stderr, "number_reader_fuzzer: %s for the run \"%.*s\"\n", what,
               static_cast<int>(run.size()), run.data());
  std::abort();
}

// The grammar, written apart from the reader: an optional sign, digits with an optional
// decimal point and at least one digit in all, then optionally E or e, an optional sign
// and digits. Accepted when the magnitude is finite; a value too small reads as 0.
std::optional<double> Oracle(std::string_view run) {
  static const std::regex kNumber(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][+-]?[0-9]+)?)");
  const std::string text(run);
  if (!std::regex_match(text, kNumber)) return std::nullopt;
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// Both agree on whether the run is a number, and then on its value; below the least
// normal double the reader may also give 0.
void CheckRun(std::string_view run, std::optional<double> read) {
  const std::optional<double> expected = Oracle(run);
  if (read.has_value() != expected.has_value())
    Fail(read ? "a number read where the grammar has none" : "a number refused", run);
  if (!read) return;
  if (!std::isfinite(*read)) Fail("a non-finite number", run);
  const bool tiny = std::fabs(*expected) < DBL_MIN;
  if (*read != *expected && !(tiny && *read == 0)) Fail("a wrong value", run);
}

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// The runs of a text, split at blanks, tabs and line ends.
std::vector<std::string_view> Runs(std::string_view text) {
  std::vector<std::string_view> runs;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && !IsSeparator(text[at])) ++at;
    runs.push_back(text.substr(start, at - start));
  }
  return runs;
}

// The input stream that the typed bytes make, as line editing promises it: printable
// characters are kept up to the longest line, Backspace (8 or 127) takes one back, other
// control characters are dropped, and Enter (a '\n' or 13) ends a line. A line that is
// not finished never reaches the reader.
std::string TypedStream(std::span<const std::uint8_t> data) {
  std::string stream, line;
  for (const std::uint8_t byte : data) {
    if (byte == '\n' || byte == 13) {
      stream += line + '\n';
      line.clear();
    } else if (byte == 8 || byte == 127) {
      if (!line.empty()) line.pop_back();
    } else if (((byte >= ' ' && byte <= '~') || byte >= 0x80) &&
               line.size() < Console::kLongestLine) {
      // A character beyond ASCII stays in the line, where it makes its run no number.
      line += static_cast<char>(byte);
    }
  }
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  // The bytes straight to text::ParseNumber: the whole input, and each run in it.
  CheckRun(raw, text::ParseNumber(raw));
  for (std::string_view run : Runs(raw)) CheckRun(run, text::ParseNumber(run));

  // The bytes typed at a prompt: each read takes the next run of the typed stream.
  const std::string stream = TypedStream(bytes);
  const std::vector<std::string_view> expected = Runs(stream);
  ByteKeyboard keys(bytes);
  Console console(keys);
  std::size_t reads = 0;
  try {
    for (;; ++reads) {
      const std::optional<double> read = ReadNumber(console);
      if (reads >= expected.size()) Fail("a read past the typed runs", stream);
      CheckRun(expected[reads], read);
    }
  } catch (const BytesEnded&) {
  }
  if (reads != expected.size()) Fail("typed runs left unread", stream);
  return 0;
}
