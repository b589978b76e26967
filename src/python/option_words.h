#pragma once

#include <string>
#include <vector>

// An argument that takes one of a set of words, refused as the command line refuses its
// option: "method: fast not in {screen,ep-exact,...}".
namespace python {

/// Raises ValueError naming `argument`, the word given and the words it takes.
[[noreturn]] void RefuseWord(const char* argument, const std::string& word,
                             const std::vector<std::string>& words);

}  // namespace python
