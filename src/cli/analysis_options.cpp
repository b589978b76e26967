#include "cli/analysis_options.h"

#include <cmath>

#include "cli/exit_status.h"
#include "cli/number_text.h"

namespace cli {

namespace {

std::string MethodHelp(bool allowAll) {
  std::string help =
      "diffraction method: screen (the default, the calculator's own), ep-exact, ep-lc, "
      "deygout, p526, vogler (exact)";
  if (allowAll) help += ", or all side by side";
  return help;
}

}  // namespace

void AddAnalysisOptions(CLI::App& command, AnalysisOptionTexts& texts, bool allowAll) {
  std::vector<std::string> words = MethodWords();
  if (!allowAll) words.pop_back();
  command.add_option("--method", texts.method, MethodHelp(allowAll))
      ->type_name("NAME")
      ->check(CLI::IsMember(words));
  texts.kOption =
      command
          .add_option("--k", texts.kFactor,
                      "effective Earth-radius factor (e.g. 1.333): raises each top by the "
                      "Earth's bulge; none: a flat Earth")
          ->type_name("K");
}

AnalysisOptions ReadAnalysisOptions(const AnalysisOptionTexts& texts) {
  AnalysisOptions options;
  if (!texts.method.empty()) {
    options.methods = *MethodsNamed(texts.method);
    options.sideBySide = options.methods.size() > 1;
  }
  if (texts.kOption && texts.kOption->count() > 0) {
    const std::optional<double> k = ReadNumberText(texts.kFactor);
    if (!k) throw RunFailure(ExitStatus::kUsage, "--k: \"" + texts.kFactor + "\" is not a number");
    if (!(*k > 0) || !std::isfinite(*k))
      throw RunFailure(ExitStatus::kUsage,
                       "--k: \"" + texts.kFactor + "\" is not a positive factor");
    options.kFactor = *k;
  }
  if (options.kFactor && options.methods.empty()) options.methods = {MethodChoice{}};
  return options;
}

}  // namespace cli
