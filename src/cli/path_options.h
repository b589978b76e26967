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
  std::array<const CLI::Option*, kInputFieldCount> options{};  ///< for telling which were given
};

/// Adds --d1 ... --power to a subcommand, each with its unit and, when optional, its
/// default in the help. With `requireThem` false, the parser leaves the required ones
/// to the subcommand to check.
void AddPathOptions(CLI::App& command, PathOptionTexts& texts, bool requireThem = true);

/// The path the options give. Throws RunFailure (usage) naming the first option whose
/// value is not a number.
PathInputs ReadPathOptions(const PathOptionTexts& texts);

}  // namespace cli
