#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "methods/method.h"

namespace analysis {

/// A diffraction method that the command line runs: the screen's own (the engine's), or
/// one of the methods library's.
struct MethodChoice {
  std::optional<methods::Method> method;  ///< none: the screen's

  bool IsScreen() const { return !method; }
  /// "screen", "ep-exact", ...: as typed after --method.
  std::string_view Name() const;
  /// What its columns end in beside the others' under --method all: "_ep_lc".
  std::string ColumnSuffix() const;
};

/// Every method, the screen's first, in the order of --method all.
inline constexpr std::size_t kMethodChoiceCount = 1 + methods::kMethodNames.size();
std::array<MethodChoice, kMethodChoiceCount> AllMethodChoices();

/// The words --method takes: "screen", each method's name, and "all".
std::vector<std::string> MethodWords();

/// The methods a word of --method asks for: one, or every one for "all". None for any
/// other word.
std::optional<std::vector<MethodChoice>> MethodsNamed(std::string_view word);

}  // namespace analysis
