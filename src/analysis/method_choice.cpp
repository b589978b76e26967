#include "analysis/method_choice.h"

#include "analysis/method_words.h"

namespace analysis {

namespace {

constexpr std::string_view kScreenName = "screen";

}  // namespace

std::string_view MethodChoice::Name() const {
  return method ? methods::NameOf(*method) : kScreenName;
}

std::string MethodChoice::ColumnSuffix() const {
  return ColumnSuffixFor(Name());
}

std::array<MethodChoice, kMethodChoiceCount> AllMethodChoices() {
  std::array<MethodChoice, kMethodChoiceCount> all{};
  for (std::size_t i = 0; i < methods::kMethodNames.size(); ++i)
    all[i + 1].method = methods::kMethodNames[i].method;
  return all;
}

std::vector<std::string> MethodWords() {
  return WordsNaming(AllMethodChoices());
}

std::optional<std::vector<MethodChoice>> MethodsNamed(std::string_view word) {
  return MethodsNamedIn(AllMethodChoices(), word);
}

}  // namespace analysis
