#pragma once

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/exit_status.h"
#include "cli/run_context.h"

namespace cli {

/// One subcommand of the command line: it adds its options to the parser before
/// parsing, and runs when it is the one named.
class Subcommand {
 public:
  virtual ~Subcommand() = default;
  /// Its own parser, for its help and for telling whether it was named.
  virtual const CLI::App& Parser() const = 0;
  /// Runs it on the parsed options. Throws RunFailure for a usage, input or output
  /// failure, and ClosedPipe when standard output's reader has gone.
  virtual ExitStatus Run(Io& io) = 0;
};

/// The subcommands, each added to `root`: `compute` (compute_command.cpp), `batch`
/// (batch_command.cpp), `profile` (profile_command.cpp), `sweep` (sweep_command.cpp),
/// `terrain` (terrain_command.cpp), `extract` (extract_command.cpp) and `calculator`
/// (calculator_command.cpp).
std::unique_ptr<Subcommand> AddComputeCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddBatchCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddProfileCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddSweepCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddTerrainCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddExtractCommand(CLI::App& root);
std::unique_ptr<Subcommand> AddCalculatorCommand(CLI::App& root);

}  // namespace cli
