#include "console/code_page.h"

#include <iconv.h>

#include <array>
#include <cstddef>

namespace {

/// Unicode of the code page's characters 128 to 255, from the C library's own table
/// (glibc's IBM437 converter). Empty, every entry 0, where the converter is missing.
using UpperHalf = std::array<char32_t, 128>;

UpperHalf ReadUpperHalf() {
  UpperHalf unicode{};
  const iconv_t converter = iconv_open("UTF-32LE", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return unicode;
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    char in = static_cast<char>(128 + i);
    unsigned char out[4] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) !=
            static_cast<std::size_t>(-1) &&
        outLeft == 0) {
      unicode[i] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    }
  }
  iconv_close(converter);
  return unicode;
}

const UpperHalf& Unicode() {
  static const UpperHalf unicode = ReadUpperHalf();
  return unicode;
}

}  // namespace

char ConsoleCharacter(char32_t codePoint) {
  const UpperHalf& unicode = Unicode();
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    if (unicode[i] == codePoint) return static_cast<char>(128 + i);
  }
  return kUnknownCharacter;
}

char32_t UnicodeCharacter(char consoleCharacter) {
  const auto code = static_cast<unsigned char>(consoleCharacter);
  if (code < 128) return code;
  const char32_t unicode = Unicode()[code - 128u];
  return unicode != 0 ? unicode : U'\uFFFD';
}
