#include "python/option_words.h"

#include <pybind11/pybind11.h>

namespace python {

void RefuseWord(const char* argument, const std::string& word,
                const std::vector<std::string>& words) {
  std::string message = argument;
  message += ": ";
  message += word;
  message += " not in {";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) message += ',';
    message += words[i];
  }
  message += '}';
  throw pybind11::value_error(message);
}

}  // namespace python
