#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/run_context.h"

namespace cli {

/// Runs the command line on `args` (without the program's name): --help, --version or
/// a subcommand. Returns the exit status; a failure ends with one line on
/// `io.messages`. Throws ClosedPipe when standard output's reader has gone.
int RunCommandLine(const std::vector<std::string>& args, Io& io);

}  // namespace cli

/// The program's entry when it is given arguments: runs the command line on the
/// process's standard streams. A closed pipe on standard output ends the process at
/// once, as SIGPIPE would, with no message. `openCalculator` opens the interactive
/// calculator with keys typed ahead, for `calculator` and `terrain --calculator`.
int RunCommandLine(int argc, char** argv,
                   std::function<int(const std::string&)> openCalculator = {});
