#include "analysis/method_choice.h"

#include <algorithm>

namespace analysis {

namespace {

constexpr std::string_view kScreenName = "screen";
constexpr std::string_view kAllWord = "all";

}  // namespace

std::string_view MethodChoice::Name() const {
  return method ? methods::NameOf(*method) : kScreenName;
}

std::string MethodChoice::ColumnSuffix() const {
  std::string suffix = "_";
  suffix += Name();
  std::replace(suffix.begin(), suffix.end(), '-', '_');
  return suffix;
}

std::array<MethodChoice, kMethodChoiceCount> AllMethodChoices() {
  std::array<MethodChoice, kMethodChoiceCount> all{};
  for (std::size_t i = 0; i < methods::kMethodNames.size(); ++i)
    all[i + 1].method = methods::kMethodNames[i].method;
  return all;
}

std::vector<std::string> MethodWords() {
  std::vector<std::string> words;
  for (const MethodChoice& choice : AllMethodChoices()) words.emplace_back(choice.Name());
  words.emplace_back(kAllWord);
  return words;
}

std::optional<std::vector<MethodChoice>> MethodsNamed(std::string_view word) {
  const auto all = AllMethodChoices();
  if (word == kAllWord) return std::vector<MethodChoice>(all.begin(), all.end());
  for (const MethodChoice& choice : all)
    if (choice.Name() == word) return std::vector<MethodChoice>{choice};
  return std::nullopt;
}

}  // namespace analysis
