#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "analysis/path_analysis.h"

namespace cli {

/// --method and --k as typed: read only after parsing, so that --k follows the prompts'
/// grammar and its errors name the option.
struct AnalysisOptionTexts {
  std::string method;
  std::string kFactor;
  const CLI::Option* kOption = nullptr;  ///< tells a --k given empty from none
};

/// Adds --method (with `allowAll`, also the word "all") and --k to a subcommand.
void AddAnalysisOptions(CLI::App& command, AnalysisOptionTexts& texts, bool allowAll = true);

/// What the options ask for. --k alone runs the screen's method. Throws RunFailure
/// (usage) for a --k that is not a positive number.
analysis::AnalysisOptions ReadAnalysisOptions(const AnalysisOptionTexts& texts);

/// What the help says of the wavelength the methods use.
inline constexpr const char* kWavelengthNote =
    "Every method but screen, and the Fresnel zones, take the wavelength c/f with\n"
    "c = 299 792 458 m/s; screen takes 300/f, as the interactive calculator does.";

}  // namespace cli
