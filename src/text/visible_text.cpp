#include "text/visible_text.h"

namespace text {

std::string VisibleText(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string visible;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      visible += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      visible += c;
    } else {
      visible += "\\x";
      visible += kHex[byte >> 4];
      visible += kHex[byte & 0xF];
    }
  }
  return visible;
}

}  // namespace text
