#include "console/size_message.h"

#include <algorithm>
#include <cstddef>

#include "console/screen_model.h"

std::vector<std::string> BreakAtBlanks(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const auto limit = static_cast<std::size_t>(width);
  // Words are split by hand rather than read from a string stream: a stream would bring
  // the C++ streams and locales (400 KB of code) into the calculator's program.
  constexpr const char* kBlanks = " \t\n\v\f\r";
  std::string line;
  for (std::size_t start = text.find_first_not_of(kBlanks); start != std::string::npos;
       start = text.find_first_not_of(kBlanks, start)) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    std::string word = text.substr(start, end - start);
    start = end;
    if (!line.empty() && line.size() + 1 + word.size() <= limit) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // Only a word wider than a whole row is cut.
    while (word.size() > limit) {
      lines.push_back(word.substr(0, limit));
      word.erase(0, limit);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> SizeMessageRows(int columns, int rows) {
  const std::string message = "KALPORE2 needs a terminal of at least " +
                              std::to_string(ScreenModel::kColumns) + " x " +
                              std::to_string(ScreenModel::kRows) + "; this one is " +
                              std::to_string(columns) + " x " + std::to_string(rows) + ".";
  std::vector<std::string> lines = BreakAtBlanks(message, columns);
  if (rows >= 0 && lines.size() > static_cast<std::size_t>(rows))
    lines.resize(static_cast<std::size_t>(rows));
  return lines;
}
