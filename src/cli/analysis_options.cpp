#include "cli/analysis_options.h"

#include <cmath>

#include "cli/exit_status.h"
#include "text/number_text.h"

namespace cli {

namespace {

// Where each method changes formula and how far its loss steps there, as measured in
// docs/accuracy.md; the help indents each line to its description column.
constexpr const char* kMethodSteps[] = {
    "screen steps where the 2nd top reaches the line from the 1st to the",
    "receiver (2.42 dB on the worked example at D3 = 15 km, 7.64 dB on",
    "5-0.5-5 km spans, 1 GHz) and can be 48 dB off where a top lies far",
    "below its line. The others have no step in their loss: ep-exact and",
    "ep-lc pass to Deygout's construction as a top sinks to v = -0.78",
    "below its line and take Lc in part from 6.02 to 15 dB of edge loss;",
    "p526 mixes its two forms over that band and keeps one step, where both",
    "tops lie exactly on the line between the antennas (7.34 against",
    "12.04 dB on 5, 0.5, 5 km at 1000 MHz); deygout and p526 move up to",
    "3.6 dB between the edges' own figures where the main edge changes.",
    "See docs/accuracy.md.",
};

std::string MethodHelp(bool allowAll) {
  std::string help =
      "diffraction method: screen (the default, the calculator's own), ep-exact, ep-lc, "
      "deygout, p526, vogler (exact)";
  if (allowAll) help += ", or all side by side";
  help += ".";
  for (const char* line : kMethodSteps) help += std::string("\n") + line;
  return help;
}

}  // namespace

void AddAnalysisOptions(CLI::App& command, AnalysisOptionTexts& texts, bool allowAll) {
  std::vector<std::string> words = analysis::MethodWords();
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

analysis::AnalysisOptions ReadAnalysisOptions(const AnalysisOptionTexts& texts) {
  analysis::AnalysisOptions options;
  if (!texts.method.empty()) {
    options.methods = *analysis::MethodsNamed(texts.method);
    options.sideBySide = options.methods.size() > 1;
  }
  if (texts.kOption && texts.kOption->count() > 0) {
    const std::optional<double> k = text::ReadNumberText(texts.kFactor);
    if (!k) throw RunFailure(ExitStatus::kUsage, "--k: \"" + texts.kFactor + "\" is not a number");
    if (!(*k > 0) || !std::isfinite(*k))
      throw RunFailure(ExitStatus::kUsage,
                       "--k: \"" + texts.kFactor + "\" is not a positive factor");
    options.kFactor = *k;
  }
  if (options.kFactor && options.methods.empty()) options.methods = {analysis::MethodChoice{}};
  return options;
}

}  // namespace cli
