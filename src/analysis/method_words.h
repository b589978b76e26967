#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How --method reads its word, for any list of methods that each have a Name(): the
// words are the names and "all"; a name picks its method, "all" picks every one.
namespace analysis {

inline constexpr std::string_view kEveryMethodWord = "all";

/// Each method's name, in the list's order, then "all".
template <class Methods>
std::vector<std::string> WordsNaming(const Methods& all) {
  std::vector<std::string> words;
  for (const auto& method : all) words.emplace_back(method.Name());
  words.emplace_back(kEveryMethodWord);
  return words;
}

/// The methods of `all` that `word` asks for; none for a word that names none.
template <class Methods>
auto MethodsNamedIn(const Methods& all, std::string_view word)
    -> std::optional<std::vector<typename Methods::value_type>> {
  using Method = typename Methods::value_type;
  if (word == kEveryMethodWord) return std::vector<Method>(all.begin(), all.end());
  for (const Method& method : all)
    if (method.Name() == word) return std::vector<Method>{method};
  return std::nullopt;
}

/// What a method's fields end in beside the others' under --method all: "ep-lc" gives
/// "_ep_lc".
inline std::string ColumnSuffixFor(std::string_view name) {
  std::string suffix = "_";
  suffix += name;
  std::replace(suffix.begin(), suffix.end(), '-', '_');
  return suffix;
}

}  // namespace analysis
