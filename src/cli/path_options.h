#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <string>

#include "model/path_inputs.h"

namespace cli {

/// The nine path options as typed: read as numbers only after parsing, so that they
/// follow the prompts' grammar and their errors name the option.
struct PathOptionTexts {
  std::array<std::string, kInputFieldCount> texts;
};

/// Adds --d1 ... --power to a subcommand, each with its unit and, when optional, its
/// default in the help.
void AddPathOptions(CLI::App& command, PathOptionTexts& texts);

/// The path the options give. Throws RunFailure (usage) naming the first option whose
/// value is not a number.
PathInputs ReadPathOptions(const PathOptionTexts& texts);

}  // namespace cli
