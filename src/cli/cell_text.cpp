#include "cli/cell_text.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

// How much of a bad cell a message quotes.
constexpr std::size_t kQuotedBytes = 60;

}  // namespace

std::string NormalisedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  const std::size_t last = name.find_last_not_of(" \t");
  std::string text(first == std::string_view::npos ? std::string_view{}
                                                   : name.substr(first, last - first + 1));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string QuotedCell(std::string_view text) {
  std::string quoted = "\"";
  if (text.size() > kQuotedBytes) {
    quoted.append(text.substr(0, kQuotedBytes));
    quoted += "...";
  } else {
    quoted.append(text);
  }
  quoted += '"';
  return quoted;
}

}  // namespace cli
