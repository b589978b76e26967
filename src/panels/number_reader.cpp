#include "panels/number_reader.h"

#include <string>

#include "text/number_grammar.h"

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::optional<double> ReadNumber(Console& console) {
  while (IsSeparator(console.PeekInput())) console.TakeInput();
  std::string run;
  // The run ends at the separator that follows it, at the latest the line end, which is
  // left in the stream: no further line is waited for.
  for (char c = console.PeekInput(); !IsSeparator(c); c = console.PeekInput()) {
    run += c;
    console.TakeInput();
  }
  return text::ParseNumber(run);
}
