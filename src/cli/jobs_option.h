#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace cli {

/// The most threads --jobs may ask for.
inline constexpr unsigned kMostJobs = 1024;

/// --jobs as typed, read only after parsing so that its error names the option.
struct JobsOptionText {
  std::string text;
  const CLI::Option* option = nullptr;  ///< tells a --jobs given empty from none
};

/// Adds --jobs N to a command that spreads its work with OrderedJobs.
void AddJobsOption(CLI::App& command, JobsOptionText& jobs);

/// The threads --jobs asks for: the cores available when it was not given. Throws
/// RunFailure (usage) for anything but a whole number from 1 to kMostJobs.
unsigned ReadJobs(const JobsOptionText& jobs);

}  // namespace cli
